// Poses a person's limbs every frame from the figure's Animator: standing and breathing, walking
// at the pace of "Speed" (or of "Move"), bowing to step in ("Bend") and sitting ("Sit", or
// "SitStart" for the driver settling into his seat). Visual only; the figure's root is moved by
// its walkers.
#pragma once

#include <array>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace busline {

class FigurePose : public platform::Component {
 public:
  // The figure's joints, set by its builder: children of this figure that live and die with it.
  // A limb hangs down (-y) from its joint, the torso rises (+y) from the hips; index 0 is left.
  struct Joints {
    platform::Transform* hips = nullptr;
    platform::Transform* torso = nullptr;
    platform::Transform* head = nullptr;
    std::array<platform::Transform*, 2> upperArms{};
    std::array<platform::Transform*, 2> lowerArms{};
    std::array<platform::Transform*, 2> upperLegs{};
    std::array<platform::Transform*, 2> lowerLegs{};
  };

  Joints joints;
  float hipHeight = 0.95f;        // above the feet, standing
  float seatedHipHeight = 0.12f;  // above the root, which a seat puts on its cushion
  float legLength = 0.9f;         // hip to sole, so that a striding figure keeps its feet down

  // The walk cycle's rate, full cycles (two steps) a second, at a pace in m/s.
  static float Cadence(float pace);
  // The walkers of the rides say only "Move"; they go about this fast.
  static constexpr float kPassengerPace = 1.4f;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  // How much of each pose is in: 0 to 1.
  struct Blend {
    float walk = 0.0f;
    float sit = 0.0f;
    float settle = 0.0f;  // the dip while moving onto the seat
    float bend = 0.0f;
  };

  Blend ReadBlend(float dt);
  void Apply(const Blend& blend);

  platform::Animator* animator = nullptr;  // on this figure
  float walkWeight = 0.0f;
  float pace = kPassengerPace;  // m/s, eased
  float phase = 0.0f;           // radians into the walk cycle
  float lastPlayback = 0.0f;
};

}  // namespace busline
