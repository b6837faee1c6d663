#include "world/BumpCue.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "audio/SoundBase.h"
#include "platform/core/Time.h"

namespace busline {

float BumpCue::ClosingSpeed(const platform::Collision& collision) {
  float closing = 0.0f;
  for (const platform::ContactPoint& contact : collision.contacts) {
    if (std::abs(contact.normal.y) > kGroundNormal) {
      continue;
    }
    // The normal points from the other collider to this one: the two close when the other's
    // velocity relative to this one runs along it.
    closing = std::max(closing, glm::dot(collision.relativeVelocity, contact.normal));
  }
  return closing;
}

void BumpCue::OnCollisionEnter(const platform::Collision& collision) {
  const float now = platform::Time::time();
  const float closing = ClosingSpeed(collision);
  if (closing < kSoftestBlow || (lastCueAt >= 0.0f && now - lastCueAt < kOneBlowSeconds)) {
    return;
  }
  lastCueAt = now;
  const float hardness = std::min(1.0f, (closing - kSoftestBlow) / (kHardestBlow - kSoftestBlow));
  const float felt = kSoftestVolume + (1.0f - kSoftestVolume) * hardness;
  if (SoundBase* effects = SoundBase::_instance.Get()) {
    effects->PlayOne(thud, felt);
  }
  if (view) {
    view->Shake(felt);
  }
}

}  // namespace busline
