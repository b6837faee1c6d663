#include "town/TrafficCarBuilder.h"

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Light.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "town/MeshParts.h"
#include "town/Palette.h"
#include "town/PrimitiveMeshes.h"
#include "town/SceneObjects.h"
#include "traffic/Movement.h"
#include "traffic/RotateTyre.h"
#include "traffic/StopAI.h"

namespace busline {

namespace {

constexpr float kWheelRadius = 0.32f;
constexpr float kWheelWidth = 0.22f;
constexpr float kAxle = 1.35f;         // from the middle, front and back
constexpr float kTrack = 0.78f;        // from the middle, each side
constexpr float kHeadlightDip = 8.0f;  // degrees down
constexpr float kHeadlightIntensity = 1.6f;
constexpr float kHeadlightRange = 16.0f;
constexpr float kHeadlightCone = 70.0f;
constexpr glm::vec3 kLookOutSize{1.6f, 1.2f, TrafficCarBuilder::kLookOutLength};
// Clear of the ground and the kerbs, which it has no business with.
constexpr float kLookOutFloor = 0.5f;
constexpr float kCabinAt = -0.45f;
constexpr float kCabinLength = 2.1f;
constexpr float kLampHeight = 0.62f;

struct Kind {
  std::vector<glm::vec2> profile;  // side view (z forward, y up), not crossing itself
  glm::vec4 colour;
  float glassFrom = 0.0f;  // height where the windows start
  float glassTo = 0.0f;
  float glassAt = kCabinAt;  // the middle of the glazed cabin along the car
  float glassLength = kCabinLength;
};

// The saloon's side view; the taxi is a saloon too.
std::vector<glm::vec2> SaloonShell() {
  return {{-2.1f, 0.3f}, {2.1f, 0.3f},  {2.1f, 0.78f},  {1.1f, 0.95f},
          {0.4f, 1.4f},  {-1.0f, 1.4f}, {-1.7f, 0.98f}, {-2.1f, 0.9f}};
}

// Hatchback, saloon, van, taxi and small lorry: the same wheels under different shells.
const std::array<Kind, TrafficCarBuilder::kKinds>& Kinds() {
  static const std::array<Kind, TrafficCarBuilder::kKinds> kinds{{
      {{{-2.0f, 0.3f},
        {2.1f, 0.3f},
        {2.1f, 0.8f},
        {1.3f, 1.0f},
        {0.6f, 1.45f},
        {-1.6f, 1.45f},
        {-2.0f, 1.05f}},
       {0.20f, 0.45f, 0.75f, 1.0f},
       1.02f,
       1.38f},
      {SaloonShell(), {0.75f, 0.75f, 0.78f, 1.0f}, 0.98f, 1.34f},
      {{{-2.1f, 0.3f}, {2.1f, 0.3f}, {2.1f, 1.0f}, {1.6f, 1.9f}, {-2.1f, 1.9f}},
       {0.92f, 0.92f, 0.90f, 1.0f},
       1.25f,
       1.8f},
      {SaloonShell(), {0.98f, 0.78f, 0.12f, 1.0f}, 0.98f, 1.34f},
      // A cab in front of a box taller than it.
      {{{-2.1f, 0.3f},
        {2.1f, 0.3f},
        {2.1f, 1.1f},
        {1.75f, 1.85f},
        {0.8f, 1.85f},
        {0.8f, 2.45f},
        {-2.1f, 2.45f}},
       {0.78f, 0.20f, 0.16f, 1.0f},
       1.2f,
       1.72f,
       1.3f,
       0.9f},
  }};
  return kinds;
}

const platform::MeshPtr& Shell(int kind) {
  static const std::array<platform::MeshPtr, TrafficCarBuilder::kKinds> shells = [] {
    std::array<platform::MeshPtr, TrafficCarBuilder::kKinds> made;
    for (std::size_t k = 0; k < made.size(); ++k) {
      made[k] = PrimitiveMeshes::Extruded(Kinds()[k].profile, TrafficCarBuilder::kWidth);
    }
    return made;
  }();
  return shells[static_cast<std::size_t>(kind)];
}

// The two wheels of an axle as one spinning object: a tyre pair and, on it, their hubs, so that
// the turn shows. Shared by every car.
struct AxleMeshes {
  platform::MeshPtr tyres;
  platform::MeshPtr hubs;
};

const AxleMeshes& Axle() {
  static const AxleMeshes axle = [] {
    // The cylinder's axis turned from y to x: the tyre made as a flat disc stood on its edge.
    const glm::vec3 tyre{2.0f * kWheelRadius, kWheelWidth, 2.0f * kWheelRadius};
    const glm::vec3 hub{kWheelWidth + 0.02f, kWheelRadius, kWheelRadius * 0.3f};
    auto sideways = std::make_shared<platform::Mesh>(*PrimitiveMeshes::UnitCylinder());
    const glm::quat turn = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
    for (glm::vec3& vertex : sideways->vertices) {
      vertex = turn * vertex;
    }
    for (glm::vec3& normal : sideways->normals) {
      normal = turn * normal;
    }
    const platform::MeshPtr disc = sideways;
    const glm::vec3 flat{tyre.y, tyre.x, tyre.z};
    return AxleMeshes{
        PrimitiveMeshes::Merged(
            {{disc, {-kTrack, 0.0f, 0.0f}, flat}, {disc, {kTrack, 0.0f, 0.0f}, flat}}),
        PrimitiveMeshes::Merged({{PrimitiveMeshes::UnitBox(), {-kTrack, 0.0f, 0.0f}, hub},
                                 {PrimitiveMeshes::UnitBox(), {kTrack, 0.0f, 0.0f}, hub}})};
  }();
  return axle;
}

// Both lenses of a car's headlights, at its nose.
const platform::MeshPtr& Lenses() {
  static const platform::MeshPtr lenses = PrimitiveMeshes::Merged(
      {{PrimitiveMeshes::UnitBox(), {-0.6f, 0.0f, 0.0f}, {0.32f, 0.14f, 0.05f}},
       {PrimitiveMeshes::UnitBox(), {0.6f, 0.0f, 0.0f}, {0.32f, 0.14f, 0.05f}}});
  return lenses;
}

void AddAxle(platform::GameObject& car, float along, float speed) {
  platform::MeshRenderer* tyres =
      MeshParts::Add(car.transform(), "Axle", Axle().tyres, {0.0f, kWheelRadius, along},
                     glm::vec3(1.0f), Palette::kTyre);
  tyres->castShadows = false;
  // Rolling without slipping: the wheel turns a radian for each radius of road.
  tyres->gameObject().AddComponent<RotateTyre>()->rotation = {glm::degrees(speed / kWheelRadius),
                                                              0.0f, 0.0f};
  MeshParts::Add(tyres->transform(), "Hubs", Axle().hubs, {}, glm::vec3(1.0f), Palette::kRim)
      ->castShadows = false;
}

void AddLook(platform::GameObject& car, int kind, float speed) {
  const Kind& look = Kinds()[static_cast<std::size_t>(kind)];
  MeshParts::Add(car.transform(), "Shell", Shell(kind), {}, glm::vec3(1.0f), look.colour);
  // One band of glass round the cabin, just proud of the shell.
  MeshParts::Box(
      car.transform(), "Windows", {0.0f, (look.glassFrom + look.glassTo) / 2.0f, look.glassAt},
      {TrafficCarBuilder::kWidth + 0.02f, look.glassTo - look.glassFrom, look.glassLength},
      Palette::kGlass)
      ->castShadows = false;
  for (const float axle : {-kAxle, kAxle}) {
    AddAxle(car, axle, speed);
  }
}

// Headlight lenses at the nose and red lamps at the tail, lit by night, with one beam down the
// road between the headlights, as one lamp for the pair: two would take twice the renderer's few
// spot lights a draw for no visible gain.
void AddLamps(platform::GameObject& car, bool night) {
  platform::MeshRenderer* lenses =
      MeshParts::Add(car.transform(), "Headlights", Lenses(),
                     {0.0f, kLampHeight, TrafficCarBuilder::kLength / 2.0f + 0.01f},
                     glm::vec3(1.0f), Palette::kHeadlightLens);
  lenses->castShadows = false;
  platform::MeshRenderer* tail =
      MeshParts::Add(car.transform(), "TailLights", Lenses(),
                     {0.0f, kLampHeight, -TrafficCarBuilder::kLength / 2.0f - 0.01f},
                     glm::vec3(1.0f), Palette::kTailLight);
  tail->castShadows = false;
  if (!night) {
    return;
  }
  lenses->emission = Palette::kHeadlightBeam;
  tail->emission = glm::vec3(Palette::kTailLight) * 0.6f;
  lenses->transform().SetLocalRotation(
      glm::angleAxis(glm::radians(kHeadlightDip), glm::vec3(1.0f, 0.0f, 0.0f)));
  auto* beam = lenses->gameObject().AddComponent<platform::Light>();
  beam->type = platform::LightType::Spot;
  beam->color = Palette::kHeadlightBeam;
  beam->intensity = kHeadlightIntensity;
  beam->range = kHeadlightRange;
  beam->spotAngle = kHeadlightCone;
}

}  // namespace

platform::GameObject* TrafficCarBuilder::Build(platform::Scene& scene, std::string name,
                                               platform::Transform* parent, int index, float speed,
                                               bool headlights) {
  const int kind = index % kKinds;
  platform::GameObject* car = SceneObjects::Create(scene, std::move(name), parent);
  car->SetActive(false);
  car->tag = "TrafficCar";
  auto* body = car->AddComponent<platform::Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  // A trigger, not solid: a kinematic car is an immovable wall to the bus, and a car that waits
  // for the bus in its look-out while the bus's corner leans on it would hold both for good.
  // Cars keep out of the bus's way, and the autopilot brakes for them.
  SceneObjects::AddVolume(*car, {kWidth, 1.4f, kLength}, true)->center.y = 1.0f;
  auto* mover = car->AddComponent<Movement>();
  mover->speed = speed;
  mover->repeat = true;
  mover->changePointDistance = 0.5f;
  AddLook(*car, kind, speed);
  AddLamps(*car, headlights);

  // The look-out starts at the nose, so that nothing stands between it and the car.
  platform::GameObject* lookOut = SceneObjects::Child(scene, "LookOut", car->transform(),
                                                      {0.0f, kLookOutFloor, kLength / 2.0f});
  SceneObjects::AddVolume(*lookOut, kLookOutSize, true)->center.z = kLookOutSize.z / 2.0f;
  lookOut->AddComponent<StopAI>()->movement = mover;
  return car;
}

}  // namespace busline
