/*
 * Plays a clip once on trigger contact; with music off `Landed` stays false, so a later contact
 * can still sound.
 */
#include "garage/ImpactSound.h"

#include "audio/SoundBase.h"
#include "state/GameConstants.h"

namespace busline {

void ImpactSound::OnTriggerEnter(platform::Collider& /*other*/) {
  if (!GameConstants::Music || Landed) {
    return;
  }
  Landed = true;
  if (SoundBase* effects = SoundBase::_instance.Get()) {
    effects->PlayOne(impactSound, 1.0f);
  }
}

}  // namespace busline
