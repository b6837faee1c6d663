// The shared effect clips that the session, the ride board and the parking scene play through
// the effects player.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace busline {

class GameAudios : public platform::Component {
 public:
  // The last one created.
  static inline platform::Ref<GameAudios> Instance;

  platform::AudioClipPtr Fail;
  platform::AudioClipPtr Complete;
  platform::AudioClipPtr HornSoundClip;
  platform::AudioClipPtr ScreamSound;
  platform::AudioClipPtr RideBarCompleteSound;

 protected:
  void Awake() override;
};

}  // namespace busline
