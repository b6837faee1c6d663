/*
 * Builds the hall and turntable on which a bus is shown, and sets the scene's lighting to match.
 * Build is the entry point: it lights the scene, has BuildHall put up the fixed surroundings, then
 * assembles the turntable, its landing trigger, the drop pose and the camera. The parts of the
 * table hang from its transform, so turning that one object carries them along, while the start
 * position and camera stay still in the world. Sizes and heights derive largely from the constants
 * at the top, with the floor's upper face at y = 0. The returned struct holds plain pointers to
 * objects created in the scene, for the caller to use while they exist.
 */
#include "town/ShowroomBuilder.h"

#include "platform/core/Camera.h"
#include "platform/core/SceneLighting.h"
#include "town/MeshParts.h"
#include "town/PrimitiveMeshes.h"
#include "town/SceneObjects.h"

namespace busline {

namespace {

// Also sets the collision box and the landing trigger, which are 0.7 of this on a side.
constexpr float kTurntableDiameter = 19.0f;
constexpr float kTurntableHeight = 0.3f;
// Added to the turntable's height for the bus's pose: 0.3 + 0.5 puts it at y = 0.8.
constexpr float kDropHeight = 0.5f;  // above the turntable's top, so the bus lands
constexpr glm::vec3 kCameraAt{8.0f, 6.0f, 25.0f};
constexpr glm::vec3 kCameraLooksAt{4.6f, 1.2f, 0.0f};  // beside the bus: it stands right
constexpr glm::vec4 kFloor{0.26f, 0.27f, 0.30f, 1.0f};
constexpr glm::vec4 kWall{0.42f, 0.44f, 0.50f, 1.0f};
constexpr glm::vec4 kDeck{0.55f, 0.57f, 0.62f, 1.0f};
// Shared by the turntable's rim, the deck stripes and the bands along the walls, so a change here
// shows on all of them.
constexpr glm::vec4 kRing{1.00f, 0.80f, 0.22f, 1.0f};
constexpr glm::vec4 kFloorJoint{0.18f, 0.19f, 0.22f, 1.0f};
constexpr glm::vec4 kPost{0.30f, 0.32f, 0.37f, 1.0f};
constexpr glm::vec4 kDoorSlat{0.42f, 0.44f, 0.48f, 1.0f};
constexpr glm::vec4 kLampGlass{1.0f, 0.96f, 0.86f, 1.0f};
constexpr glm::vec3 kLampGlow{0.95f, 0.88f, 0.70f};
// Half the length of the walls and the reach of the floor joints. The floor and joints are sized
// with a literal 120 in BuildHall, which has to change together with this.
constexpr float kHallHalf = 60.0f;
constexpr float kHallHeight = 16.0f;
// Distance of the back wall from the centre, towards -z. No wall closes the +z side, where the
// camera stands at z = 25.
constexpr float kBackWall = 22.0f;
constexpr float kSideWall = 30.0f;
constexpr float kFloorTile = 4.0f;
constexpr float kPostSpacing = 8.0f;
constexpr float kLampHeight = 7.0f;

// Starts from the default lighting and replaces what an indoor scene needs: a dim sun, dark sky
// colours, no fog and no sun shadows.
platform::SceneLighting HallLighting() {
  platform::SceneLighting hall;
  hall.towardsSun = {0.3f, 0.9f, 0.5f};
  hall.sunColor = {0.70f, 0.68f, 0.64f};
  hall.ambient = {0.36f, 0.37f, 0.41f};
  hall.skyZenith = {0.10f, 0.11f, 0.14f};
  hall.skyHorizon = {0.18f, 0.19f, 0.23f};
  hall.fogDensity = 0.0f;
  hall.sunShadows = false;
  return hall;
}

// Boxes all: the renderer draws every copy of the unit box in one go, whatever its colour.
void BuildHall(platform::Transform& hall) {
  // Centred 0.05 below zero and 0.1 thick, so the upper face lies exactly at y = 0, the level
  // everything else stands on.
  MeshParts::Box(hall, "Floor", {0, -0.05f, 0}, {120, 0.1f, 120}, kFloor);
  // Runs from -60 to 60 inclusive in steps of 4, giving 31 joints each way. The strips rise 0.004
  // above the floor so that they do not share its surface.
  for (float along = -kHallHalf; along <= kHallHalf; along += kFloorTile) {
    MeshParts::Box(hall, "FloorJoint", {along, 0.002f, 0}, {0.06f, 0.004f, 120}, kFloorJoint);
    MeshParts::Box(hall, "FloorJoint", {0, 0.002f, along}, {120, 0.004f, 0.06f}, kFloorJoint);
  }
  const struct {
    glm::vec3 centre;
    glm::vec3 size;
    glm::vec3 along;  // the wall's direction, for its posts and lamps
  } walls[] = {{{0, kHallHeight / 2, -kBackWall}, {2 * kHallHalf, kHallHeight, 0.5f}, {1, 0, 0}},
               {{-kSideWall, kHallHeight / 2, 0}, {0.5f, kHallHeight, 2 * kHallHalf}, {0, 0, 1}},
               {{kSideWall, kHallHeight / 2, 0}, {0.5f, kHallHeight, 2 * kHallHalf}, {0, 0, 1}}};
  for (const auto& wall : walls) {
    MeshParts::Box(hall, "Wall", wall.centre, wall.size, kWall);
    // Points from the wall to the hall's centre on the ground plane: (0, 0, 1) for the back wall.
    // A wall placed through the centre would have no such direction, and normalising would fail.
    const glm::vec3 inwards = glm::normalize(-glm::vec3(wall.centre.x, 0, wall.centre.z));
    // Keeps the wall's length, replaces its height with 0.6 and thickens it by 0.1. For the back
    // wall that is 120 × 0.6 × 0.6 centred at z = -21.7, so it stands 0.35 proud of the wall's
    // face.
    MeshParts::Box(
        hall, "WallBand", glm::vec3(wall.centre.x, 1.2f, wall.centre.z) + inwards * 0.3f,
        wall.size * glm::vec3(1, 0, 1) + glm::vec3(0, 0.6f, 0) + 0.1f * glm::abs(inwards), kRing);
    // Starting half a spacing in puts posts at -56, -48 and so on to 56, 15 to a wall, with equal
    // margins at both ends.
    for (float at = -kHallHalf + kPostSpacing / 2; at < kHallHalf; at += kPostSpacing) {
      const glm::vec3 base = wall.centre * glm::vec3(1, 0, 1) + wall.along * at + inwards * 0.4f;
      MeshParts::Box(hall, "WallPost", base + glm::vec3(0, kHallHeight / 2, 0),
                     glm::vec3(0.7f, kHallHeight, 0.7f), kPost);
      auto* lamp =
          MeshParts::Box(hall, "WallLamp", base + glm::vec3(0, kLampHeight, 0) + inwards * 0.45f,
                         glm::abs(wall.along) * 1.6f + glm::vec3(0, 0.35f, 0.2f), kLampGlass);
      lamp->emission = kLampGlow;
      lamp->castShadows = false;
    }
  }
  // A roller door in the back wall, the way the buses come in.
  MeshParts::Box(hall, "DoorFrame", {-8, 5.5f, -kBackWall + 0.35f}, {14, 11, 0.2f}, kPost);
  // Slats 0.55 high every 0.7 leave gaps of 0.15 through which the darker frame shows. The last is
  // centred near 10.3, below the frame's top at 11.
  for (float height = 0.5f; height < 10.5f; height += 0.7f) {
    MeshParts::Box(hall, "DoorSlat", {-8, height, -kBackWall + 0.5f}, {12.6f, 0.55f, 0.1f},
                   kDoorSlat);
  }
}

}  // namespace

ShowroomBuilder::Showroom ShowroomBuilder::Build(platform::Scene& scene) {
  scene.lighting = HallLighting();
  Showroom room;
  BuildHall(SceneObjects::Create(scene, "Hall")->transform());

  room.turntable = SceneObjects::Create(scene, "Turntable");
  platform::Transform& table = room.turntable->transform();
  // The ring is 0.6 wider than the deck, leaving a rim 0.3 wide, and 0.02 lower, so its top at
  // 0.29 stays under the deck's at 0.30 and the two never flicker through each other.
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
  // A square of 19 × 0.7 = 13.3 fits inside the round deck: its corners reach about 9.4 from the
  // centre, against a radius of 9.5. Its top is level with the deck.
  SceneObjects::AddVolume(*room.turntable,
                          {kTurntableDiameter * 0.7f, kTurntableHeight, kTurntableDiameter * 0.7f},
                          false);
  // Sits at the deck's top as a child of the table, so the trigger turns with it and spans y = 0.3
  // to 1.2.
  room.landing = SceneObjects::Child(scene, "Landing", table, {0, kTurntableHeight, 0});
  SceneObjects::AddVolume(*room.landing,
                          {kTurntableDiameter * 0.7f, 0.9f, kTurntableDiameter * 0.7f}, true);

  room.busPose = {{0.0f, kTurntableHeight + kDropHeight, 0.0f}, 62.0f};
  // Placed without a parent, so the table's turning does not move the drop point.
  room.startPosition = SceneObjects::Place(scene, "VehicleStartPos", room.busPose);

  room.camera = SceneObjects::Create(scene, "ShowroomCamera");
  room.camera->transform().SetPosition(kCameraAt);
  room.camera->transform().LookAt(kCameraLooksAt);
  room.camera->AddComponent<platform::Camera>()->fieldOfView = 40.0f;
  return room;
}

}  // namespace busline
