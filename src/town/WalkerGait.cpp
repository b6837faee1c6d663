/*
 * Poses a walker each frame from two values it keeps: a phase that runs round the walk cycle and a
 * stride that fades the swing in and out. The mover tells whether and how fast it walks, the
 * animator how far it has fallen, and the result is written to the limb and body transforms.
 */
#include "town/WalkerGait.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "town/FigurePose.h"

namespace busline {

namespace {

constexpr glm::vec3 kPitch{1.0f, 0.0f, 0.0f};
constexpr float kLegSwing = glm::radians(24.0f);
constexpr float kArmSwing = glm::radians(26.0f);
constexpr glm::vec3 kYaw{0.0f, 1.0f, 0.0f};
// The body turns a little against the legs with each step and leans into the walk.
constexpr float kHipTwist = glm::radians(5.0f);
constexpr float kWalkingLean = glm::radians(4.0f);
constexpr float kEaseRate = 4.0f;  // of the stride's weight, a second
constexpr float kLyingHipHeight = 0.15f;

}  // namespace

void WalkerGait::Awake() {
  animator = gameObject().GetComponent<platform::Animator>();
  movement = gameObject().GetComponent<Movement>();
  assert(animator && movement && limbs.body &&
         "WalkerGait: add it to a walker figure that has a Movement and give it the limbs");
}

void WalkerGait::LateUpdate() {
  const float dt = platform::Time::deltaTime();
  const bool walking = movement->enabled() && movement->wayPoint;
  // At 4 a second, going from standing to full swing takes a quarter of a second.
  stride = std::clamp(stride + (walking ? kEaseRate : -kEaseRate) * dt, 0.0f, 1.0f);
  // The phase runs on while the walker stands, when a stride of 0 hides it; wrapping keeps it
  // within one turn.
  phase = std::fmod(phase + glm::two_pi<float>() * FigurePose::Cadence(movement->speed) * dt,
                    glm::two_pi<float>());
  const float swing = std::sin(phase) * stride;
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<std::size_t>(side);
    const float sign = side == 0 ? 1.0f : -1.0f;
    // Each leg swings against the other leg and against the arm on its own side.
    limbs.legs[s]->SetLocalRotation(glm::angleAxis(sign * swing * kLegSwing, kPitch));
    limbs.arms[s]->SetLocalRotation(glm::angleAxis(-sign * swing * kArmSwing, kPitch));
  }
  const float fallen = animator->GetBoolBlend("Dead");
  // Halfway through a fall the default hips are at 0.95 + (0.15 - 0.95) * 0.5 = 0.55.
  limbs.body->SetLocalPosition({0.0f, hipHeight + (kLyingHipHeight - hipHeight) * fallen, 0.0f});
  // Applied from right to left: the twist, then the lean, then the fall, which tips the posed body
  // forward.
  limbs.body->SetLocalRotation(glm::angleAxis(glm::half_pi<float>() * fallen, kPitch) *
                               glm::angleAxis(kWalkingLean * stride, kPitch) *
                               glm::angleAxis(kHipTwist * swing, kYaw));
}

}  // namespace busline
