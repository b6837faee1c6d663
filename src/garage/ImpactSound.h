// The thump of a bus landing in the showroom, heard once per bus shown: the garage clears
// `Landed` whenever it shows another bus.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsListener.h"

namespace busline {

class ImpactSound : public platform::Component, public platform::PhysicsListener {
 public:
  static inline bool Landed = false;
  platform::AudioClipPtr impactSound;

  void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace busline
