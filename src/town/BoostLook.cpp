/*
 * Builds each boost's symbol out of a few coloured primitives hung under the beacon's transform.
 * Build takes the colour from Colour and hands it to the one helper that matches the boost;
 * details such as wheels and handles use fixed dark and light tones instead. Positions are local
 * to the beacon, so the symbol moves and turns with it.
 */
#include "town/BoostLook.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "town/MeshParts.h"
#include "town/Palette.h"
#include "town/PrimitiveMeshes.h"

namespace busline {

namespace {

constexpr glm::vec4 kDark{0.15f, 0.16f, 0.18f, 1.0f};
constexpr glm::vec4 kLight{0.95f, 0.95f, 0.92f, 1.0f};

glm::quat Roll(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// A jerrycan: the can, its handle and its spout.
void FuelCan(platform::Transform& at, glm::vec4 colour) {
  MeshParts::Box(at, "Can", {0.0f, -0.1f, 0.0f}, {1.0f, 1.2f, 0.45f}, colour);
  MeshParts::Box(at, "Handle", {-0.2f, 0.62f, 0.0f}, {0.5f, 0.14f, 0.2f}, kDark);
  // A negative roll leans the top towards +x, away from the handle on the other side.
  MeshParts::Box(at, "Spout", {0.38f, 0.62f, 0.0f}, {0.16f, 0.4f, 0.16f}, kDark)
      ->transform()
      .SetLocalRotation(Roll(-30.0f));
  // The can's front face is at z 0.225 and the label reaches 0.24, so it shows on that side only.
  MeshParts::Box(at, "Label", {0.0f, -0.1f, 0.23f}, {0.6f, 0.12f, 0.02f}, kLight);
}

// Two chevrons one behind the other, pointing up.
void SpeedArrow(platform::Transform& at, glm::vec4 colour) {
  for (const float height : {-0.35f, 0.25f}) {
    for (const float side : {-1.0f, 1.0f}) {
      // The opposite rolls lift the inner ends of the two bars. Half of 0.78 at 38 degrees spans
      // about 0.31 sideways, so bars centred 0.3 out meet in the middle as a peak.
      MeshParts::Box(at, "Chevron", {side * 0.3f, height, 0.0f}, {0.78f, 0.26f, 0.3f}, colour)
          ->transform()
          .SetLocalRotation(Roll(side * -38.0f));
    }
  }
}

// A small bus seen from the side: body, windows, wheels.
void SmallBus(platform::Transform& at, glm::vec4 colour) {
  MeshParts::Box(at, "Body", {0.0f, 0.0f, 0.0f}, {1.6f, 0.8f, 0.5f}, colour);
  MeshParts::Box(at, "Windows", {0.05f, 0.15f, 0.0f}, {1.4f, 0.3f, 0.54f}, kDark);
  // The quarter turn about x lays the cylinder's y axis across the bus, so the 0.56 in the scale
  // becomes the width over both sides, a little more than the body's 0.5.
  const glm::quat axle = glm::angleAxis(glm::half_pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
  for (const float along : {-0.5f, 0.5f}) {
    MeshParts::Add(at, "Wheel", PrimitiveMeshes::UnitCylinder(), {along, -0.42f, 0.0f},
                   {0.34f, 0.56f, 0.34f}, kDark)
        ->transform()
        .SetLocalRotation(axle);
  }
}

// A drop: a ball with a point on top.
void Drop(platform::Transform& at, glm::vec4 colour) {
  MeshParts::Add(at, "Drop", PrimitiveMeshes::UnitSphere(), {0.0f, -0.2f, 0.0f}, glm::vec3(0.9f),
                 colour);
  // Turned by 45 degrees, the square stands on a corner: its upper corner makes the point and its
  // lower one is hidden in the ball.
  MeshParts::Box(at, "Tip", {0.0f, 0.32f, 0.0f}, {0.45f, 0.45f, 0.45f}, colour)
      ->transform()
      .SetLocalRotation(glm::angleAxis(glm::quarter_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace

glm::vec4 BoostLook::Colour(BoostType boost) {
  switch (boost) {
    case BoostType::VehicleChange:
      return {0.62f, 0.36f, 0.92f, 1.0f};
    case BoostType::VehicleHealth:
      return {0.30f, 0.85f, 0.40f, 1.0f};
    case BoostType::VehicleSpeed:
      return {1.00f, 0.52f, 0.10f, 1.0f};
    case BoostType::VehicleWash:
      return {0.25f, 0.78f, 0.95f, 1.0f};
  }
  // Reached only by a value outside the four cases; Build adds no shapes for such a value.
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

void BoostLook::Build(platform::Transform& beacon, BoostType boost) {
  const glm::vec4 colour = Colour(boost);
  switch (boost) {
    case BoostType::VehicleChange:
      SmallBus(beacon, colour);
      return;
    case BoostType::VehicleHealth:
      FuelCan(beacon, colour);
      return;
    case BoostType::VehicleSpeed:
      SpeedArrow(beacon, colour);
      return;
    case BoostType::VehicleWash:
      Drop(beacon, colour);
      return;
  }
}

}  // namespace busline
