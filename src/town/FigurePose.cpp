#include "town/FigurePose.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace busline {

namespace {

constexpr float kFullStridePace = 0.5f;  // from this "Speed" on, the figure walks fully
constexpr float kStill = 0.05f;          // m/s below which "Speed" means standing
constexpr float kEaseRate = 4.0f;        // the weights' change a second, as the bools' blends
constexpr float kPaceRate = 6.0f;        // m/s a second the stride follows a change of speed
constexpr float kBreathRate = 0.25f;     // breaths a second

constexpr glm::vec3 kPitch{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 kRoll{0.0f, 0.0f, 1.0f};

float Degrees(float value) {
  return glm::radians(value);
}

float Mix(float from, float to, float weight) {
  return from + (to - from) * weight;
}

float Ease(float value, float goal, float maxStep) {
  return value + std::clamp(goal - value, -maxStep, maxStep);
}

// The dip of a transition: 0 at either end, 1 halfway.
float Midway(float blend) {
  return 4.0f * blend * (1.0f - blend);
}

// A hanging limb swung forward by `forward` radians and out to its side by `out`.
glm::quat Limb(float forward, float out, int side) {
  const float away = side == 0 ? -out : out;
  return glm::angleAxis(away, kRoll) * glm::angleAxis(-forward, kPitch);
}

// A joint that folds a lower limb: knees bend backward, elbows forward.
glm::quat Fold(float backward) {
  return glm::angleAxis(backward, kPitch);
}

// What the figure does with its limbs, in radians forward (knees: backward).
struct Angles {
  std::array<float, 2> thigh{};
  std::array<float, 2> knee{};
  std::array<float, 2> arm{};
  std::array<float, 2> elbow{};
  float armOut = 0.0f;
  float lean = 0.0f;
  float nod = 0.0f;
};

}  // namespace

float FigurePose::Cadence(float walkPace) {
  return 0.55f + 0.3f * walkPace;
}

void FigurePose::Awake() {
  animator = gameObject().GetComponent<platform::Animator>();
  assert(animator && "FigurePose: add the figure's Animator before its pose");
  lastPlayback = animator->playbackTime();
}

void FigurePose::LateUpdate() {
  const float now = animator->playbackTime();
  const float dt = std::max(now - lastPlayback, 0.0f);
  lastPlayback = now;
  Apply(ReadBlend(dt));
}

FigurePose::Blend FigurePose::ReadBlend(float dt) {
  const float speed = animator->GetFloat("Speed");
  const float moving = animator->GetBoolBlend("Move");
  const float byPace = std::clamp(speed / kFullStridePace, 0.0f, 1.0f);
  walkWeight = Ease(walkWeight, std::max(moving, byPace), kEaseRate * dt);
  const float wantedPace = speed > kStill ? speed : kPassengerPace;
  pace = Ease(pace, wantedPace, kPaceRate * dt);
  phase = std::fmod(phase + glm::two_pi<float>() * Cadence(pace) * dt, glm::two_pi<float>());

  const float sit = animator->GetBoolBlend("Sit");
  const float sitStart = animator->GetBoolBlend("SitStart");
  return {walkWeight, std::max(sit, sitStart), std::max(Midway(sit), Midway(sitStart)),
          animator->GetBoolBlend("Bend")};
}

void FigurePose::Apply(const Blend& blend) {
  assert(joints.hips && joints.torso && joints.head &&
         "FigurePose: the figure's builder sets every joint");
  Angles a;
  // Walking: the legs swing in opposite phase, each knee folds while its leg swings through,
  // and each arm swings against the leg of its side.
  const float stride = Degrees(std::min(12.0f + 10.0f * pace, 45.0f)) * blend.walk;
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<std::size_t>(side);
    const float legPhase = phase + (side == 0 ? 0.0f : glm::pi<float>());
    a.thigh[s] = stride * std::sin(legPhase);
    a.knee[s] = (1.3f * stride + Degrees(5.0f) * blend.walk) * std::max(std::cos(legPhase), 0.0f) +
                Degrees(4.0f) * blend.walk;
    a.arm[s] = -0.7f * a.thigh[s];
    a.elbow[s] = Degrees(8.0f + 14.0f * blend.walk);
  }
  // Standing still breathes: a slow rise and fall of the chest and shoulders.
  const float breath = std::sin(glm::two_pi<float>() * kBreathRate * lastPlayback);
  a.armOut = Degrees(5.0f + 1.5f * breath * (1.0f - blend.walk));
  a.lean = Degrees(1.0f * breath * (1.0f - blend.walk) + 4.0f * blend.walk);
  // Legs apart reach less far down: the hips sink with each step.
  const float drop = legLength * (1.0f - std::cos(a.thigh[0]));

  // Sitting: thighs forward, shins down, hands on the lap; the dip of sitting down bows the torso.
  for (std::size_t s = 0; s < 2; ++s) {
    a.thigh[s] = Mix(a.thigh[s], Degrees(90.0f), blend.sit);
    a.knee[s] = Mix(a.knee[s], Degrees(90.0f), blend.sit);
    a.arm[s] = Mix(a.arm[s], Degrees(25.0f), blend.sit);
    a.elbow[s] = Mix(a.elbow[s], Degrees(45.0f), blend.sit);
  }
  const float settle = Degrees(25.0f) * blend.settle;

  // Bending: a bow from the hips with the knees giving a little and the hands reaching ahead;
  // sitting down the head keeps looking ahead.
  a.lean += settle + Degrees(32.0f) * blend.bend;
  a.nod = Degrees(15.0f) * blend.bend - 0.5f * settle;
  for (std::size_t s = 0; s < 2; ++s) {
    a.knee[s] += Degrees(12.0f) * blend.bend;
    a.arm[s] += Degrees(30.0f) * blend.bend;
  }

  const float height = Mix(hipHeight - drop, seatedHipHeight, blend.sit);
  joints.hips->SetLocalPosition({0.0f, height, 0.0f});
  joints.torso->SetLocalRotation(glm::angleAxis(a.lean, kPitch));
  joints.head->SetLocalRotation(glm::angleAxis(a.nod, kPitch));
  for (int side = 0; side < 2; ++side) {
    const auto s = static_cast<std::size_t>(side);
    joints.upperLegs[s]->SetLocalRotation(Limb(a.thigh[s], 0.0f, side));
    joints.lowerLegs[s]->SetLocalRotation(Fold(a.knee[s]));
    joints.upperArms[s]->SetLocalRotation(Limb(a.arm[s], a.armOut, side));
    joints.lowerArms[s]->SetLocalRotation(Fold(-a.elbow[s]));
  }
}

}  // namespace busline
