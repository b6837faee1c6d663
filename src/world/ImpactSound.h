// The thud of a bus landing on the showroom's stand: played once for each bus shown, when the
// first collider meets the stand's trigger, and only with the music setting on.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsListener.h"

namespace busline {

class ImpactSound : public platform::Component, public platform::PhysicsListener {
 public:
  // Cleared by the showroom whenever it shows another bus.
  static inline bool Landed = false;

  platform::AudioClipPtr impactSound;

  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace busline
