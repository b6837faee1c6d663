/*
 * Lights a scene and fills it with a floor, two walls, a striped turntable, a drop pose for the
 * bus and a camera, then hands back pointers to the pieces a caller works with. The turntable is
 * made before the landing volume, which hangs under its transform and so turns with it; the start
 * position and the camera are placed on their own and stay put. The deck, its stripes, the landing
 * volume and the drop all take their heights from kTurntableHeight, so they move together when it
 * changes.
 */
#include "town/ShowroomBuilder.h"

#include "platform/core/Camera.h"
#include "platform/core/SceneLighting.h"
#include "town/MeshParts.h"
#include "town/PrimitiveMeshes.h"
#include "town/SceneObjects.h"

namespace busline {

namespace {

constexpr float kTurntableDiameter = 19.0f;
constexpr float kTurntableHeight = 0.3f;
constexpr float kDropHeight = 0.5f;  // above the turntable's top, so the bus lands
constexpr glm::vec3 kCameraAt{8.0f, 6.0f, 25.0f};
constexpr glm::vec3 kCameraLooksAt{4.6f, 1.2f, 0.0f};  // beside the bus: it stands right
constexpr glm::vec4 kFloor{0.16f, 0.17f, 0.20f, 1.0f};
constexpr glm::vec4 kWall{0.22f, 0.24f, 0.29f, 1.0f};
constexpr glm::vec4 kDeck{0.55f, 0.57f, 0.62f, 1.0f};
constexpr glm::vec4 kRing{1.00f, 0.80f, 0.22f, 1.0f};

platform::SceneLighting HallLighting() {
  platform::SceneLighting hall;
  hall.towardsSun = {0.3f, 0.9f, 0.5f};
  hall.sunColor = {0.55f, 0.55f, 0.58f};
  hall.ambient = {0.30f, 0.31f, 0.36f};
  hall.skyZenith = {0.10f, 0.11f, 0.14f};
  hall.skyHorizon = {0.18f, 0.19f, 0.23f};
  hall.fogDensity = 0.0f;
  hall.sunShadows = false;
  return hall;
}

}  // namespace

ShowroomBuilder::Showroom ShowroomBuilder::Build(platform::Scene& scene) {
  // Replaces the lighting whole: what HallLighting leaves unset falls back to its default.
  scene.lighting = HallLighting();
  Showroom room;
  platform::GameObject* hall = SceneObjects::Create(scene, "Hall");
  MeshParts::Box(hall->transform(), "Floor", {0, -0.05f, 0}, {120, 0.1f, 120}, kFloor);
  MeshParts::Box(hall->transform(), "BackWall", {0, 8, -22}, {120, 16, 0.5f}, kWall);
  MeshParts::Box(hall->transform(), "SideWall", {-30, 8, 0}, {0.5f, 16, 60}, kWall);

  room.turntable = SceneObjects::Create(scene, "Turntable");
  platform::Transform& table = room.turntable->transform();
  // 0.6 wider than the deck but 0.02 lower about the same centre, so it shows as a rim 0.3 wide
  // whose top lies 0.01 under the deck's.
  MeshParts::Add(table, "Ring", PrimitiveMeshes::UnitCylinder(), {0, kTurntableHeight / 2, 0},
                 {kTurntableDiameter + 0.6f, kTurntableHeight - 0.02f, kTurntableDiameter + 0.6f},
                 kRing);
  MeshParts::Add(table, "Deck", PrimitiveMeshes::UnitCylinder(), {0, kTurntableHeight / 2, 0},
                 {kTurntableDiameter, kTurntableHeight, kTurntableDiameter}, kDeck);
  // Lines across the deck show it turning.
  MeshParts::Box(table, "Stripe", {0, kTurntableHeight + 0.005f, 0},
                 {kTurntableDiameter - 1.0f, 0.01f, 0.25f}, kRing);
  MeshParts::Box(table, "Stripe", {0, kTurntableHeight + 0.005f, 0},
                 {0.25f, 0.01f, kTurntableDiameter - 1.0f}, kRing);
  // A square of 0.7 * 19 = 13.3 stays inside the round deck, whose largest inscribed square is
  // about 13.4 wide.
  SceneObjects::AddVolume(*room.turntable,
                          {kTurntableDiameter * 0.7f, kTurntableHeight, kTurntableDiameter * 0.7f},
                          false);
  room.landing = SceneObjects::Child(scene, "Landing", table, {0, kTurntableHeight, 0});
  SceneObjects::AddVolume(*room.landing,
                          {kTurntableDiameter * 0.7f, 0.9f, kTurntableDiameter * 0.7f}, true);

  // The drop height is 0.3 + 0.5 = 0.8 above the floor.
  room.busPose = {{0.0f, kTurntableHeight + kDropHeight, 0.0f}, 62.0f};
  room.startPosition = SceneObjects::Place(scene, "VehicleStartPos", room.busPose);

  room.camera = SceneObjects::Create(scene, "ShowroomCamera");
  room.camera->transform().SetPosition(kCameraAt);
  room.camera->transform().LookAt(kCameraLooksAt);
  room.camera->AddComponent<platform::Camera>()->fieldOfView = 40.0f;
  return room;
}

}  // namespace busline
