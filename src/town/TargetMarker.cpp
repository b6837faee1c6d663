#include "town/TargetMarker.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Mesh.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "town/MeshParts.h"
#include "town/PrimitiveMeshes.h"

namespace busline {

namespace {

constexpr float kArrowScale = 2.4f;
constexpr float kArrowThickness = 0.55f;
constexpr float kGlow = 0.8f;  // of the colour, so that it shows in shade and by night

// The arrow's side view, tip at the origin, pointing down.
platform::MeshPtr ArrowMesh() {
  static const platform::MeshPtr mesh = [] {
    constexpr std::array<glm::vec2, 7> outline{{{0.0f, 0.0f},
                                                {1.1f, 1.1f},
                                                {0.42f, 1.1f},
                                                {0.42f, 2.6f},
                                                {-0.42f, 2.6f},
                                                {-0.42f, 1.1f},
                                                {-1.1f, 1.1f}}};
    return PrimitiveMeshes::Extruded(outline, kArrowThickness);
  }();
  return mesh;
}

}  // namespace

TargetMarker* TargetMarker::Build(platform::Transform& goal, glm::vec4 colour) {
  platform::GameObject* marker = goal.gameObject().scene().CreateObject("TargetMarker", &goal);
  marker->transform().SetLocalPosition({0.0f, kHeight, 0.0f});
  AddArrow(marker->transform(), colour, kArrowScale);
  return marker->AddComponent<TargetMarker>();
}

void TargetMarker::AddArrow(platform::Transform& parent, glm::vec4 colour, float scale) {
  platform::MeshRenderer* arrow =
      MeshParts::Add(parent, "Arrow", ArrowMesh(), glm::vec3(0.0f), glm::vec3(scale), colour);
  // Lit by itself, so that it reads as a sign by night and on the shaded side alike.
  arrow->emission = glm::vec3(colour) * kGlow;
  arrow->castShadows = false;
}

void TargetMarker::Update() {
  clock += platform::Time::deltaTime();
  const float bob = kBob * std::sin(clock * glm::two_pi<float>() / kBobSeconds);
  transform().SetLocalPosition({0.0f, kHeight + bob, 0.0f});
  transform().SetLocalRotation(
      glm::angleAxis(glm::radians(kTurnDegrees * clock), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace busline
