/*
 * Assembles one bus station out of boxes in the station's own frame, where y is up from the
 * ground, z runs out of the glazed front and the hall stands centred on the origin. Build first
 * fetches the mesh of each look from the shared batch, then one small lambda turns and moves each
 * box to the pose and appends it. Nothing is drawn until the caller emits the batch, and a second
 * station given the same look adds to the same meshes. The canopy's posts go into the batch's
 * solids too, while the hall's collider is left to the caller.
 */
#include "town/StationBuilder.h"

#include <array>

#include "town/Palette.h"
#include "town/TownLooks.h"

namespace busline {

namespace {

using Mesh = platform::Mesh;

constexpr float kPlinthHeight = 0.3f;
constexpr float kRoofThickness = 0.25f;
constexpr float kRoofOverhang = 0.3f;
// The canopy: how far it reaches out from the front, and its height under the roof.
constexpr float kCanopyDepth = 2.6f;
constexpr float kCanopyHeight = 2.95f;
constexpr float kCanopyThickness = 0.15f;
constexpr float kPlatformHeight = 0.15f;
constexpr std::array<float, 4> kPostsAcross{-3.6f, -1.2f, 1.2f, 3.6f};
// The posts start at the ground and pass through the platform, so their length is the canopy's
// height and their tops meet its underside.
constexpr glm::vec3 kPostSize{0.15f, kCanopyHeight, 0.15f};
// The front's panes either side of the door, 1.1 m wide; the door glazed, in the middle.
constexpr std::array<float, 4> kPanesAcross{-3.0f, -1.6f, 1.6f, 3.0f};
constexpr glm::vec3 kPaneSize{1.1f, 1.3f, 0.06f};
constexpr float kPaneSill = 1.25f;
constexpr glm::vec3 kDoorSize{1.6f, 2.3f, 0.06f};
constexpr glm::vec3 kSideWindowSize{0.06f, 1.1f, 1.2f};
constexpr glm::vec3 kSignSize{3.4f, 0.8f, 0.2f};
constexpr glm::vec3 kBenchSize{1.6f, 0.45f, 0.45f};

constexpr glm::vec4 kBrick{0.70f, 0.40f, 0.30f, 1.0f};
constexpr glm::vec4 kCanopy{0.86f, 0.87f, 0.88f, 1.0f};
constexpr glm::vec4 kPictogram{0.95f, 0.95f, 0.93f, 1.0f};
constexpr glm::vec4 kPictogramDark{0.12f, 0.13f, 0.16f, 1.0f};
const glm::vec3 kSignGlow{0.05f, 0.25f, 0.55f};
const glm::vec3 kPictogramGlow{0.55f, 0.55f, 0.50f};
const glm::vec3 kWindowGlow{0.95f, 0.72f, 0.38f};

// The meshes of the station's looks in the town's batch.
struct Parts {
  Mesh& walls;
  Mesh& roof;
  Mesh& canopy;
  Mesh& metal;
  Mesh& plinth;
  Mesh& platform;
  Mesh& edgeLine;
  Mesh& glass;
  Mesh& sign;
  Mesh& pictogram;
  Mesh& pictogramDark;
  Mesh& benches;
};

// The initialisers fill Parts by position, so their order must stay that of its members: two
// swapped ones would still compile and colour the wrong shapes. The references stay good while
// more looks are added, as the batch holds each mesh by pointer.
Parts PartsIn(StaticBatch& batch, const TownVariantLook& look) {
  const glm::vec3 none{0.0f};
  return {
      batch.Into({"StationWalls", kBrick, none, true}),
      batch.Into({"StationRoof", Palette::kRoofTrim, none, true}),
      batch.Into({"StationCanopy", kCanopy, none, true}),
      batch.Into(TownLooks::kStreetMetal),
      batch.Into(TownLooks::kKerbStones),
      batch.Into(TownLooks::kPaving),
      batch.Into({"StationEdgeLine", Palette::kBayMarker, none, false, TownLooks::kDetailLayer}),
      look.litWindows ? batch.Into({"StationLitWindows", Palette::kWindowLit, kWindowGlow, false,
                                    TownLooks::kDetailLayer})
                      : batch.Into(TownLooks::kWindows),
      batch.Into({"StationSign", Palette::kStopSign, look.signsGlow ? kSignGlow : none, true,
                  TownLooks::kDetailLayer}),
      batch.Into({"StationPictogram", kPictogram, look.signsGlow ? kPictogramGlow : none, false,
                  TownLooks::kDetailLayer}),
      batch.Into({"StationPictogramDark", kPictogramDark, none, false, TownLooks::kDetailLayer}),
      batch.Into(TownLooks::kWood),
  };
}

}  // namespace

void StationBuilder::Build(StaticBatch& batch, const TownLayout::Pose& pose,
                           const TownVariantLook& look) {
  const Parts parts = PartsIn(batch, look);
  const glm::quat turn = pose.rotation();
  // Takes centres local to the station; the size stays in local axes, as AddBox turns the box
  // itself.
  const auto box = [&](Mesh& into, glm::vec3 centre, glm::vec3 size) {
    StaticBatch::AddBox(into, pose.position + turn * centre, size, turn);
  };
  const float front = kHallSize.z / 2.0f;
  // The walls end where the roof slab begins, so the two together keep the hall's height: 3.5 -
  // 0.25 = 3.25 m, with brick from 0.3 to 3.25 m.
  const float wallTop = kHallSize.y - kRoofThickness;

  box(parts.plinth, {0.0f, kPlinthHeight / 2.0f, 0.0f},
      {kHallSize.x + 0.2f, kPlinthHeight, kHallSize.z + 0.2f});
  box(parts.walls, {0.0f, (kPlinthHeight + wallTop) / 2.0f, 0.0f},
      {kHallSize.x, wallTop - kPlinthHeight, kHallSize.z});
  box(parts.roof, {0.0f, wallTop + kRoofThickness / 2.0f, 0.0f},
      {kHallSize.x + 2.0f * kRoofOverhang, kRoofThickness, kHallSize.z + 2.0f * kRoofOverhang});

  // The glazed front: panes either side, the door in the middle, a window in each end wall.
  const float paneOut = front + kPaneSize.z / 2.0f - 0.02f;
  // The glass is centred 1 cm outside the wall (1.25 + 0.03 - 0.02 = 1.26 m), so 2 cm of it are
  // sunk in the brick and 4 cm stand out; faces in one plane would flicker.
  for (const float x : kPanesAcross) {
    box(parts.glass, {x, kPaneSill + kPaneSize.y / 2.0f, paneOut}, kPaneSize);
  }
  box(parts.glass, {0.0f, kPlinthHeight + kDoorSize.y / 2.0f, paneOut}, kDoorSize);
  for (const float side : {-1.0f, 1.0f}) {
    box(parts.glass, {side * (kHallSize.x / 2.0f + 0.01f), kPaneSill + 0.6f, 0.0f},
        kSideWindowSize);
  }

  // The canopy on its posts over the platform, with the yellow line along the platform's edge.
  const float canopyMiddle = front + kCanopyDepth / 2.0f;
  box(parts.canopy, {0.0f, kCanopyHeight + kCanopyThickness / 2.0f, canopyMiddle},
      {kHallSize.x, kCanopyThickness, kCanopyDepth});
  box(parts.platform, {0.0f, kPlatformHeight / 2.0f, canopyMiddle},
      {kHallSize.x, kPlatformHeight, kCanopyDepth});
  // Its middle is 15 cm in from the edge, 1.25 + 2.6 - 0.15 = 3.7 m out, and it rests on the
  // platform's top.
  box(parts.edgeLine, {0.0f, kPlatformHeight + 0.005f, front + kCanopyDepth - 0.15f},
      {kHallSize.x, 0.01f, 0.15f});
  for (const float x : kPostsAcross) {
    const glm::vec3 at{x, kPostSize.y / 2.0f, front + kCanopyDepth - 0.3f};
    box(parts.metal, at, kPostSize);
    // The posts stand outside the hall's box, so each needs a solid of its own, the same size as
    // the drawn one.
    box(batch.Solids(), at, kPostSize);
  }
  for (const float x : {-2.4f, 2.4f}) {
    box(parts.benches, {x, kPlatformHeight + kBenchSize.y / 2.0f, front + 0.5f}, kBenchSize);
  }

  // The sign over the canopy's front edge: a white bus with three windows and two wheels.
  const float signZ = front + 0.3f;
  // The sign's lower edge is level with the roof's top: its middle is at 3.5 + 0.4 = 3.9 m.
  const float signY = kHallSize.y + kSignSize.y / 2.0f;
  box(parts.sign, {0.0f, signY, signZ}, kSignSize);
  const float face = signZ + kSignSize.z / 2.0f;
  box(parts.pictogram, {0.0f, signY + 0.05f, face + 0.01f}, {1.6f, 0.38f, 0.03f});
  for (const float x : {-0.5f, 0.0f, 0.5f}) {
    // The body's front is 2.5 cm off the sign's face and the dark parts' 3.5 cm, so the windows
    // show before the white.
    box(parts.pictogramDark, {x, signY + 0.1f, face + 0.025f}, {0.32f, 0.16f, 0.02f});
  }
  for (const float x : {-0.45f, 0.45f}) {
    box(parts.pictogramDark, {x, signY - 0.17f, face + 0.025f}, {0.2f, 0.2f, 0.02f});
  }
}

}  // namespace busline
