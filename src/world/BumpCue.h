// What the driver feels when the bus strikes something solid (a wall, a tree, a kerb taken at
// speed, a car): a thud as loud as the blow and a jolt of the driving camera. The blow is read off
// the physics contacts, as the speed at which the two closed along the contact's normal, so that
// brushing along a wall or rolling onto a kerb slowly stays quiet.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsListener.h"
#include "platform/vehicle/VehicleCamera.h"

namespace busline {

class BumpCue : public platform::Component, public platform::PhysicsListener {
 public:
  // Closing speeds (m/s): below the first nothing is felt, from the second on the cue is full.
  static constexpr float kSoftestBlow = 1.5f;
  static constexpr float kHardestBlow = 8.0f;
  // The quietest thud and the lightest jolt, as a share of the full ones.
  static constexpr float kSoftestVolume = 0.35f;
  // After a cue, further contacts within this time belong to the same blow (the body and the
  // wheel guards meet a wall one after the other, and a bus pushed against it chatters).
  static constexpr float kOneBlowSeconds = 0.5f;
  // A contact whose normal stands steeper than this (its upward share) is the ground under the
  // bus or something it landed on, not a blow.
  static constexpr float kGroundNormal = 0.7f;

  platform::AudioClipPtr thud;
  // The scene's driving camera, weak: it belongs to the scene. Empty: no jolt.
  platform::Ref<platform::VehicleCamera> view;

  void OnCollisionEnter(const platform::Collision& collision) override;

 private:
  // The fastest the two closed along a contact's normal (m/s), the ground's contacts left out.
  static float ClosingSpeed(const platform::Collision& collision);

  float lastCueAt = -1.0f;  // Time::time of the last cue; none yet
};

}  // namespace busline
