/*
 * Holds the two parking yards as plain data and turns one into scene objects. Build lays the
 * ground, walls, fence, skyline and marked points and returns handles to them, with the whole
 * environment switched off. Place then adds one obstacle at a point: it draws the shape, gives it
 * one solid volume and cuts that volume from the navigation ground. The lot and the obstacles'
 * blocks are navigation sources for the surface Build sets up, so obstacles have to be standing
 * before a bake can take them into account. Positions are in metres with z to the north, and
 * headings are in degrees clockwise from it.
 */
#include "town/YardBuilder.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/physics/MeshCollider.h"
#include "town/MeshParts.h"
#include "town/Palette.h"
#include "town/PrimitiveMeshes.h"
#include "town/SceneObjects.h"
#include "town/TargetMarker.h"

namespace busline {

namespace {

using Pose = TownLayout::Pose;
using Yard = YardBuilder::Yard;

constexpr float kWallHeight = 1.4f;
constexpr float kWallThickness = 0.6f;
constexpr float kBorder = 40.0f;  // grass beyond the wall
constexpr float kLineWidth = 0.18f;
constexpr float kPaint = 0.02f;  // painted lines stand this far above the asphalt
// The route keeps a bus's half width and a little more from the wall and the obstacles.
constexpr float kBusAgentRadius = 2.0f;
// The colours in this block are red, green, blue and alpha from 0 to 1.
const glm::vec4 kLinePaint{0.92f, 0.92f, 0.90f, 1.0f};
const glm::vec4 kDoorSlats{0.55f, 0.57f, 0.60f, 1.0f};
const glm::vec4 kLampGlass{0.95f, 0.92f, 0.80f, 1.0f};
const glm::vec3 kLampGlow{0.30f, 0.27f, 0.18f};
constexpr float kFenceHeight = 1.6f;  // over the wall
constexpr float kFencePostSpacing = 3.0f;

const glm::vec4 kConeOrange{1.0f, 0.42f, 0.05f, 1.0f};
const glm::vec4 kConeBand{0.96f, 0.96f, 0.96f, 1.0f};
const glm::vec4 kBarrierRed{0.85f, 0.12f, 0.10f, 1.0f};
const glm::vec4 kBarrierWhite{0.95f, 0.95f, 0.95f, 1.0f};
const glm::vec4 kCrateWood{0.62f, 0.45f, 0.26f, 1.0f};
const glm::vec4 kCrateSlat{0.45f, 0.31f, 0.17f, 1.0f};
// ParkedCar wraps its paint number by the size of this array, so a colour can be added by raising
// the size, though cars then change colour.
constexpr std::array<glm::vec4, 5> kCarPaints{{{0.75f, 0.10f, 0.12f, 1.0f},
                                               {0.15f, 0.32f, 0.62f, 1.0f},
                                               {0.85f, 0.85f, 0.82f, 1.0f},
                                               {0.20f, 0.22f, 0.24f, 1.0f},
                                               {0.30f, 0.55f, 0.35f, 1.0f}}};

Pose At(float x, float z, float heading) {
  return {{x, 0.0f, z}, heading};
}

// Bays along the north wall facing it, the bus starting from the south and passing two rows of
// obstacles; cars or crates stand between the bays.
Yard Depot() {
  // A lot of 90 by 90 metres centred on the origin; the poses below are in the same coordinates
  // and must stay inside it.
  Yard yard{"Depot", {-45.0f, -45.0f, 45.0f, 45.0f}, {}, {}, {}, {}};
  for (const float x : {-22.0f, 0.0f, 22.0f}) {
    yard.spawnPoints.push_back(At(x, -33.0f, 0.0f));
  }
  // Turned a quarter, so a barrier here runs north to south and leaves the way between the points
  // open.
  for (const float x : {-36.0f, -11.0f, 11.0f, 36.0f}) {
    yard.obstaclePoints.push_back(At(x, -10.0f, 90.0f));
  }
  for (const float x : {-34.0f, -12.0f, 12.0f, 34.0f}) {
    yard.obstaclePoints.push_back(At(x, 9.0f, 0.0f));
  }
  // These stand 6 metres to either side of the bay centres below, which are 12 apart: the bay at 0
  // has neighbours at -6 and 6. Moving a bay means moving its neighbours too.
  for (const float x : {-30.0f, -18.0f, -6.0f, 6.0f, 18.0f, 30.0f}) {
    yard.obstaclePoints.push_back(At(x, 32.0f, 0.0f));
  }
  for (const float x : {-24.0f, -12.0f, 0.0f, 12.0f, 24.0f}) {
    yard.bays.push_back(At(x, 31.0f, 0.0f));
  }
  // In the south corners, ahead and aside of the outer spawn points.
  yard.boostPickups = {{BoostType::VehicleSpeed, At(-37.0f, -27.0f, 0.0f)},
                       {BoostType::VehicleChange, At(37.0f, -27.0f, 0.0f)}};
  return yard;
}

// Bays along the east wall, the bus starting at the west and passing two columns of obstacles.
Yard Market() {
  // A lot of 104 by 84 metres, wider than it is deep, with the bus heading east at 90 degrees.
  Yard yard{"Market", {-52.0f, -42.0f, 52.0f, 42.0f}, {}, {}, {}, {}};
  for (const float z : {-22.0f, 0.0f, 22.0f}) {
    yard.spawnPoints.push_back(At(-40.0f, z, 90.0f));
  }
  for (const float z : {-35.0f, -11.0f, 11.0f, 35.0f}) {
    yard.obstaclePoints.push_back(At(-16.0f, z, 0.0f));
  }
  for (const float z : {-34.0f, -12.0f, 12.0f, 34.0f}) {
    yard.obstaclePoints.push_back(At(6.0f, z, 90.0f));
  }
  // One metre nearer the wall than the bays and midway between them, as the 12 metre spacing of
  // the bays leaves 6 on each side.
  for (const float z : {-30.0f, -18.0f, -6.0f, 6.0f, 18.0f, 30.0f}) {
    yard.obstaclePoints.push_back(At(41.0f, z, 90.0f));
  }
  for (const float z : {-24.0f, -12.0f, 0.0f, 12.0f, 24.0f}) {
    yard.bays.push_back(At(40.0f, z, 90.0f));
  }
  // In the west corners, aside of the outer spawn points.
  yard.boostPickups = {{BoostType::VehicleSpeed, At(-34.0f, -34.0f, 90.0f)},
                       {BoostType::VehicleChange, At(-34.0f, 34.0f, 90.0f)}};
  return yard;
}

platform::GameObject& Surface(platform::GameObject& object, const TownLayout::Area& area, float y,
                              glm::vec4 colour) {
  // The collider takes no mesh here, so the ground's shape is set on the filter before the
  // collider is added.
  object.AddComponent<platform::MeshFilter>()->mesh = PrimitiveMeshes::Ground({area}, y);
  auto* look = object.AddComponent<platform::MeshRenderer>();
  look->color = colour;
  look->castShadows = false;
  object.AddComponent<platform::MeshCollider>();
  return object;
}

// The obstacle's solid box, undrawn, as ground the bake rasterises: a bus cannot stand under
// it nor climb it, so its footprint and the bus's half width round it drop out of the mesh.
void CutFromNavigation(platform::GameObject& obstacle) {
  // Place calls this after the obstacle has been built, because the box must already be there to
  // be read; it is used without a check.
  const auto* volume = obstacle.GetComponent<platform::BoxCollider>();
  platform::GameObject* block =
      obstacle.scene().CreateObject("NavigationBlock", &obstacle.transform());
  // A unit box moved to the volume's centre and scaled to its size fills it exactly, so a row of
  // cones gives a block of 3.3 by 0.8 by 0.7. As a child of the obstacle it also takes the
  // obstacle's position and heading.
  block->transform().SetLocalPosition(volume->center);
  block->transform().SetLocalScale(volume->size);
  block->AddComponent<platform::MeshFilter>()->mesh = PrimitiveMeshes::UnitBox();
  block->AddComponent<platform::NavMeshSource>();
}

// A painted rectangle outline of `size` (x, z) round the object's origin, open at the south end
// when `open`, the way a parking bay is marked.
void Outline(platform::Transform& parent, glm::vec2 size, glm::vec4 colour, bool open) {
  // The vec2 carries the z extent in its y.
  const float halfX = size.x / 2.0f;
  const float halfZ = size.y / 2.0f;
  for (const float side : {-halfX, halfX}) {
    MeshParts::Box(parent, "Line", {side, kPaint, 0.0f}, {kLineWidth, 0.01f, size.y}, colour);
  }
  // The far end, towards local north, is drawn in both cases; a bay is entered from the south.
  MeshParts::Box(parent, "Line", {0.0f, kPaint, halfZ}, {size.x, 0.01f, kLineWidth}, colour);
  if (!open) {
    MeshParts::Box(parent, "Line", {0.0f, kPaint, -halfZ}, {size.x, 0.01f, kLineWidth}, colour);
  }
}

void BuildWalls(platform::Scene& scene, platform::Transform& parent, const TownLayout::Area& lot) {
  const float midX = (lot.x0 + lot.x1) / 2.0f;
  const float midZ = (lot.z0 + lot.z1) / 2.0f;
  // The north and south walls are longer by a wall's thickness at each end and so close the
  // corners: for a lot 90 wide they are 91.2 long, while the east and west walls are 90.
  const float spanX = lot.x1 - lot.x0 + 2.0f * kWallThickness;
  const float spanZ = lot.z1 - lot.z0;
  // Pushing each wall out by half its thickness puts its inner face on the edge of the lot, so the
  // walls take no room from the yard.
  const float out = kWallThickness / 2.0f;
  SceneObjects::Building(scene, "Wall", parent, {midX, lot.z0 - out},
                         {spanX, kWallHeight, kWallThickness}, Palette::kWall);
  SceneObjects::Building(scene, "Wall", parent, {midX, lot.z1 + out},
                         {spanX, kWallHeight, kWallThickness}, Palette::kWall);
  SceneObjects::Building(scene, "Wall", parent, {lot.x0 - out, midZ},
                         {kWallThickness, kWallHeight, spanZ}, Palette::kWall);
  SceneObjects::Building(scene, "Wall", parent, {lot.x1 + out, midZ},
                         {kWallThickness, kWallHeight, spanZ}, Palette::kWall);
}

// The sheds take the town's wall colours in turn (those of houses, shops and offices).
glm::vec4 ShedWall(int turn) {
  const auto index = static_cast<std::size_t>(turn);
  // The kind changes with each turn and the shade after three, so six turns pass before a colour
  // returns. Turn 4 gives kind 1 in its second shade.
  return Palette::kFacadesByKind[index % 3][(index / 3) % 2];
}

// Sheds and offices all round the lot, each with a roof, a band of windows and a roller door
// towards the yard, so that the showcase view has a skyline.
void BuildSurroundings(platform::Scene& scene, platform::Transform& parent,
                       const TownLayout::Area& lot) {
  // Shared by both loops and raised by the lambda after each shed, so it drives the colours and
  // the heights; the order of the calls decides how the skyline looks.
  int turn = 0;
  const auto shed = [&](glm::vec2 centre, glm::vec3 size, glm::vec2 towardsYard) {
    platform::GameObject* building =
        SceneObjects::Building(scene, "Shed", parent, centre, size, ShedWall(turn));
    platform::Transform& at = building->transform();
    // The factor of 1.04 makes the roof overhang a little, while its height is zeroed and replaced
    // by 0.4. Centred 0.2 above the walls, it rests on their top.
    MeshParts::Box(at, "Roof", {0.0f, size.y + 0.2f, 0.0f},
                   size * glm::vec3(1.04f, 0.0f, 1.04f) + glm::vec3(0.0f, 0.4f, 0.0f),
                   Palette::kRoofTrim);
    // This needs a unit vector along x or z, since the dot products below pick out one side of the
    // shed each. For a shed of 16 by 7 by 10 facing (0, -1), reach is 10 / 2 + 0.03 = 5.03 and
    // width is 16.
    const glm::vec3 face = glm::vec3(towardsYard.x, 0.0f, towardsYard.y);
    const glm::vec3 across = glm::abs(glm::vec3(towardsYard.y, 0.0f, towardsYard.x));
    const float reach = glm::dot(glm::abs(face), size) / 2.0f + 0.03f;
    const float width = glm::dot(across, size);
    MeshParts::Box(at, "Windows", face * reach + glm::vec3(0.0f, size.y - 2.0f, 0.0f),
                   across * (width - 2.0f) + glm::vec3(0.0f, 1.2f, 0.0f) + glm::abs(face) * 0.05f,
                   Palette::kWindowGlass);
    // Slightly thicker than the window band, because the two overlap on low sheds: at a height of
    // 6 the band spans 3.4 to 4.6 and the door ends at 4.4. The extra depth puts the door in front
    // instead of level with the glass.
    MeshParts::Box(at, "RollerDoor", face * reach + glm::vec3(0.0f, 2.2f, 0.0f),
                   across * 4.5f + glm::vec3(0.0f, 4.4f, 0.0f) + glm::abs(face) * 0.06f,
                   kDoorSlats);
    auto* lamp = MeshParts::Box(
        at, "Lamp", face * (reach + 0.2f) + glm::vec3(0.0f, 5.0f, 0.0f),
        across * 1.2f + glm::vec3(0.0f, 0.25f, 0.0f) + glm::abs(face) * 0.4f, kLampGlass);
    lamp->emission = kLampGlow;
    lamp->castShadows = false;
    ++turn;
  };
  const float gap = 12.0f;
  // In a lot from -45 to 45 the sheds on the north side stand at -37, -15, 7 and 29, and those on
  // the south side 9 further east, so the two rows do not mirror each other.
  for (float x = lot.x0 + 8.0f; x < lot.x1; x += 22.0f) {
    // Two sheds are built in each round, so turn is 0, 2, 4, 6 here and the height goes 7, 15, 11,
    // 7.
    const float height = 7.0f + static_cast<float>(turn % 3) * 4.0f;
    shed({x, lot.z1 + gap}, {16.0f, height, 10.0f}, {0.0f, -1.0f});
    shed({x + 9.0f, lot.z0 - gap}, {14.0f, height + 2.0f, 10.0f}, {0.0f, 1.0f});
  }
  for (float z = lot.z0 + 10.0f; z < lot.z1; z += 24.0f) {
    // The first loop leaves turn even and each round adds two, so the remainder is 0 or 2 and the
    // height is either 6 or 12.
    const float height = 6.0f + static_cast<float>(turn % 4) * 3.0f;
    shed({lot.x0 - gap, z}, {10.0f, height, 18.0f}, {1.0f, 0.0f});
    shed({lot.x1 + gap, z + 6.0f}, {10.0f, height + 1.0f, 16.0f}, {-1.0f, 0.0f});
  }
}

// A fence of posts and rails on the walls.
void BuildFence(platform::Scene& scene, platform::Transform& parent, const TownLayout::Area& lot) {
  platform::Transform& fence = SceneObjects::Create(scene, "Fence", &parent)->transform();
  const struct {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec3 inwards;
  } sides[] = {{{lot.x0, 0, lot.z0}, {lot.x1, 0, lot.z0}, {0, 0, 1}},
               {{lot.x0, 0, lot.z1}, {lot.x1, 0, lot.z1}, {0, 0, -1}},
               {{lot.x0, 0, lot.z0}, {lot.x0, 0, lot.z1}, {1, 0, 0}},
               {{lot.x1, 0, lot.z0}, {lot.x1, 0, lot.z1}, {-1, 0, 0}}};
  for (const auto& side : sides) {
    const glm::vec3 along = side.to - side.from;
    const float length = glm::length(along);
    // Each side needs a length above zero, or this division gives no direction.
    const glm::vec3 way = along / length;
    // The sides are given along the edge of the lot, so the line is moved outwards by half the
    // wall's thickness to run along the middle of the wall's top.
    const glm::vec3 wall = side.from - side.inwards * (kWallThickness / 2.0f);
    // One rail is half a metre above the wall and the other level with the top of the posts, at
    // 1.9 and 3.0.
    for (const float height : {kWallHeight + 0.5f, kWallHeight + kFenceHeight}) {
      MeshParts::Box(fence, "FenceRail", wall + along / 2.0f + glm::vec3(0, height, 0),
                     glm::abs(way) * length + glm::vec3(0.05f, 0.05f, 0.05f),
                     Palette::kStreetMetal);
    }
    // The posts start at one end and keep their spacing, so the last one need not reach the other
    // end: a side of 90 gets 31 posts with one at each end, a side of 104 gets 35 with the last at
    // 102.
    for (float at = 0.0f; at <= length; at += kFencePostSpacing) {
      MeshParts::Box(fence, "FencePost",
                     wall + way * at + glm::vec3(0, kWallHeight + kFenceHeight / 2.0f, 0),
                     {0.08f, kFenceHeight, 0.08f}, Palette::kStreetMetal);
    }
  }
}

void Cones(platform::GameObject& root) {
  platform::Transform& at = root.transform();
  for (const float x : {-1.3f, 0.0f, 1.3f}) {
    MeshParts::Box(at, "Base", {x, 0.03f, 0.0f}, {0.6f, 0.06f, 0.6f}, kConeOrange);
    // Half of 0.72 below the centre at 0.42 is 0.06, the top of the base, so the cone stands on
    // it.
    MeshParts::Add(at, "Cone", PrimitiveMeshes::UnitCylinder(), {x, 0.42f, 0.0f},
                   {0.34f, 0.72f, 0.34f}, kConeOrange);
    // A little wider than the cone, so that the band shows round it.
    MeshParts::Add(at, "Band", PrimitiveMeshes::UnitCylinder(), {x, 0.5f, 0.0f},
                   {0.37f, 0.14f, 0.37f}, kConeBand);
  }
  // One volume covers all three cones, so the gaps between them are closed to the bus as well. The
  // outer bases reach 1.6 to each side, just inside its half width of 1.65.
  SceneObjects::AddVolume(root, {3.3f, 0.8f, 0.7f}, false);
}

void Barrier(platform::GameObject& root) {
  platform::Transform& at = root.transform();
  for (const float x : {-1.7f, 1.7f}) {
    MeshParts::Box(at, "Foot", {x, 0.1f, 0.0f}, {0.3f, 0.2f, 0.7f}, Palette::kTrim);
    MeshParts::Box(at, "Post", {x, 0.55f, 0.0f}, {0.12f, 0.9f, 0.12f}, Palette::kTrim);
  }
  constexpr int kStripes = 8;
  // Eight stripes of half a metre fill the barrier's 4 metres, with centres running from -1.75 to
  // 1.75; the half in the sum below turns a stripe's left edge into its centre.
  const float stripe = 4.0f / kStripes;
  for (int i = 0; i < kStripes; ++i) {
    MeshParts::Box(at, "Stripe", {-2.0f + stripe * (static_cast<float>(i) + 0.5f), 0.85f, 0.0f},
                   {stripe, 0.32f, 0.12f}, i % 2 == 0 ? kBarrierRed : kBarrierWhite);
  }
  SceneObjects::AddVolume(root, {4.0f, 1.05f, 0.7f}, false);
}

void ParkedCar(platform::GameObject& root, std::size_t paint) {
  platform::Transform& at = root.transform();
  const glm::vec4 colour = kCarPaints[paint % kCarPaints.size()];
  MeshParts::Box(at, "Body", {0.0f, 0.72f, 0.0f}, {1.84f, 0.72f, 4.4f}, colour);
  MeshParts::Box(at, "Cabin", {0.0f, 1.38f, -0.2f}, {1.66f, 0.6f, 2.3f}, colour);
  // One glass box does for both sides: it is 4 cm wider than the cabin, so it stands out 2 cm on
  // each side, but it is shorter and lower, so the ends and the roof keep the car's paint.
  MeshParts::Box(at, "Windows", {0.0f, 1.38f, -0.2f}, {1.7f, 0.46f, 2.1f}, Palette::kGlass);
  for (const float z : {-1.4f, 1.4f}) {
    for (const float x : {-0.86f, 0.86f}) {
      // The scale is given before the turn, so 0.68 is the diameter and 0.24 the width. With its
      // centre 0.34 up, the wheel touches the ground.
      platform::MeshRenderer* wheel =
          MeshParts::Add(at, "Wheel", PrimitiveMeshes::UnitCylinder(), {x, 0.34f, z},
                         {0.68f, 0.24f, 0.68f}, Palette::kTyre);
      // Lays the upright cylinder on its side, with its axis across the car.
      wheel->transform().SetLocalRotation(
          glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
  }
  // The body ends at 2.2, so a plate 0.02 thick centred at 2.21 sits on its surface without
  // sharing a face that would flicker.
  MeshParts::Box(at, "Lights", {0.0f, 0.8f, 2.21f}, {1.5f, 0.14f, 0.02f}, Palette::kHeadlightLens);
  MeshParts::Box(at, "Lights", {0.0f, 0.8f, -2.21f}, {1.5f, 0.14f, 0.02f}, Palette::kTailLight);
  SceneObjects::AddVolume(root, {1.9f, 1.7f, 4.5f}, false);
}

void Crates(platform::GameObject& root) {
  platform::Transform& at = root.transform();
  const auto crate = [&](glm::vec3 centre) {
    MeshParts::Box(at, "Crate", centre, {1.15f, 1.15f, 1.15f}, kCrateWood);
    // Wider than the crate by 1.5 cm on each side, so it shows as a band round the middle.
    MeshParts::Box(at, "Slat", centre, {1.18f, 0.16f, 1.18f}, kCrateSlat);
  };
  crate({-0.62f, 0.58f, 0.0f});
  crate({0.62f, 0.58f, 0.0f});
  // The upper crate straddles the two below, whose tops are at 1.155; its underside is at 1.165,
  // which keeps the faces apart.
  crate({0.0f, 1.74f, 0.0f});
  SceneObjects::AddVolume(root, {2.5f, 2.3f, 1.3f}, false);
}

const char* Name(YardBuilder::Obstacle kind) {
  switch (kind) {
    case YardBuilder::Obstacle::Cones:
      return "Cones";
    case YardBuilder::Obstacle::Barrier:
      return "Barrier";
    case YardBuilder::Obstacle::ParkedCar:
      return "ParkedCar";
    case YardBuilder::Obstacle::Crates:
      return "Crates";
  }
  // Reached only for a value outside the enum, so the object still gets a name.
  return "Obstacle";
}

// Neighbouring cars differ in colour, and a car keeps its colour from level to level.
std::size_t Paint(glm::vec3 position) {
  // Only the position counts, so the same point gives the same number. Cars 12 apart along x
  // differ by 6, which is one colour further among five: at z 32, x -30 gives 17 and colour 2, and
  // x -18 gives 23 and colour 3. The absolute value comes before the cast because a negative
  // number would wrap to a huge one.
  return static_cast<std::size_t>(std::abs(static_cast<int>(position.x * 0.5f + position.z)));
}

}  // namespace

const std::vector<YardBuilder::Yard>& YardBuilder::Yards() {
  // Made on the first call and then left unchanged, so references to a yard stay valid; the order
  // fixes which index means which yard.
  static const std::vector<Yard> yards{Depot(), Market()};
  return yards;
}

YardBuilder::Built YardBuilder::Build(platform::Scene& scene, const Yard& yard) {
  Built built;
  built.environment = SceneObjects::Create(scene, "Environment");
  platform::Transform& root = built.environment->transform();
  const TownLayout::Area& lot = yard.lot;
  // The grass runs under the lot as well, so it lies 2 cm lower to keep the two surfaces from
  // flickering through each other.
  Surface(*SceneObjects::Create(scene, "Grass", &root),
          {lot.x0 - kBorder, lot.z0 - kBorder, lot.x1 + kBorder, lot.z1 + kBorder}, -0.02f,
          Palette::kGround);
  // The lot is marked as ground for navigation and the grass is not, so the grass adds no place
  // for a route beyond the wall.
  Surface(*SceneObjects::Create(scene, "Lot", &root), lot, 0.0f, Palette::kRoad)
      .AddComponent<platform::NavMeshSource>();
  BuildWalls(scene, root, lot);
  BuildSurroundings(scene, root, lot);
  BuildFence(scene, root, lot);
  // Left empty here; it is a parent that obstacles can be handed to Place with.
  built.obstacles = &SceneObjects::Create(scene, "Obstacles", &root)->transform();

  platform::Transform& points = SceneObjects::Create(scene, "Points", &root)->transform();
  // The handles are added in the order of the yard's own lists, so an index means the same point
  // in both.
  for (std::size_t i = 0; i < yard.spawnPoints.size(); ++i) {
    built.spawnPoints.emplace_back(
        &SceneObjects::Place(scene, fmt::format("Spawn{}", i), yard.spawnPoints[i], &points)
             ->transform());
  }
  for (std::size_t i = 0; i < yard.obstaclePoints.size(); ++i) {
    built.obstaclePoints.emplace_back(&SceneObjects::Place(scene, fmt::format("ObstaclePoint{}", i),
                                                           yard.obstaclePoints[i], &points)
                                           ->transform());
  }
  // Every bay spot is marked; the one the level draws carries the bay itself.
  for (std::size_t i = 0; i < yard.bays.size(); ++i) {
    platform::GameObject* spot =
        SceneObjects::Place(scene, fmt::format("BaySpot{}", i), yard.bays[i], &points);
    // Being 0.6 wider than the bay, this outline runs 0.3 outside the bay's own on each side, and
    // the lines, 0.18 wide, stay clear of each other when the bay lies on the spot.
    Outline(spot->transform(), {kBaySize.x + 0.6f, kBaySize.z}, kLinePaint, true);
    built.bayPoints.emplace_back(&spot->transform());
  }
  // The trigger is a child of the painted bay: the bay switches it off once the bus is in, and
  // its paint stays.
  platform::GameObject* bay = SceneObjects::Create(scene, "FinalParkingObject", &root);
  platform::GameObject* trigger = SceneObjects::Child(scene, "FinishPoint", bay->transform(), {});
  trigger->tag = "FinishPoint";
  SceneObjects::AddVolume(*trigger, kBaySize, true);
  // The marker hangs under the trigger and not under the bay, so it goes when the trigger is
  // switched off.
  TargetMarker::Build(trigger->transform(), Palette::kBayMarker);
  // Shortened by 0.4, so the line at its north end lies 0.2 inside the white one of the spot
  // instead of on top of it.
  Outline(bay->transform(), {kBaySize.x, kBaySize.z - 0.4f}, Palette::kBayMarker, false);
  MeshParts::Box(bay->transform(), "StopLine", {0.0f, kPaint, kBaySize.z / 2.0f - 1.2f},
                 {kBaySize.x, 0.01f, 0.6f}, Palette::kBayMarker);
  // No spot has been chosen at this point, so the bay has to be moved to one of bayPoints by
  // whoever uses it.
  built.bay = &bay->transform();
  built.navigation =
      SceneObjects::Create(scene, "Navigation", &root)->AddComponent<platform::NavMeshSurface>();
  // This only sets how far a route keeps from the edges; no bake is started here.
  built.navigation->agentRadius = kBusAgentRadius;
  // Done last, once the tree is complete, so the caller gets a yard that stays hidden until it is
  // switched on.
  built.environment->SetActive(false);
  return built;
}

platform::GameObject* YardBuilder::Place(Obstacle kind, platform::Transform& parent,
                                         const platform::Transform& point) {
  platform::GameObject* root = parent.gameObject().scene().CreateObject(Name(kind), &parent);
  // The point's world pose is copied, so the obstacle lands on the point wherever its parent is.
  root->transform().SetPositionAndRotation(point.position(), point.rotation());
  switch (kind) {
    case Obstacle::Cones:
      Cones(*root);
      break;
    case Obstacle::Barrier:
      Barrier(*root);
      break;
    case Obstacle::ParkedCar:
      ParkedCar(*root, Paint(point.position()));
      break;
    case Obstacle::Crates:
      Crates(*root);
      break;
  }
  // This has to follow the switch, since the volume it copies is added by the function for each
  // kind.
  CutFromNavigation(*root);
  return root;
}

}  // namespace busline
