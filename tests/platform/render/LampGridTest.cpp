// The lamp grid: a cell lists the lamps whose reach touches it, the strongest first and no more
// than a pixel takes, and the grid's border lists none, so a pixel beyond it is lit by no lamp.
#include "platform/render/LampGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

constexpr glm::vec3 kEye{0.0f, 2.0f, 0.0f};

// Colour and type keep their defaults, so lamps made here with the same range differ in strength
// only by where they stand.
LightSample Lamp(glm::vec3 position, float range = 10.0f) {
  LightSample lamp;
  lamp.position = position;
  lamp.range = range;
  return lamp;
}

// The cell a world point lies in.
glm::ivec2 CellAt(const LampGrid& grid, float x, float z) {
  // Floor, not a plain cast: a point just short of the origin gives cell -1, where truncation
  // would give 0. Nothing is clamped, so callers must pass points inside the grid.
  return glm::ivec2(glm::floor((glm::vec2(x, z) - grid.origin()) / LampGrid::kCellSize));
}

// Gives indices into the vector last passed to Build, in slot order. The list ends at the first
// kNone; a full cell has none and is returned whole.
std::vector<std::uint8_t> Listed(const LampGrid& grid, float x, float z) {
  const auto slots = grid.LampsOf(CellAt(grid, x, z));
  return {slots.begin(), std::find(slots.begin(), slots.end(), LampGrid::kNone)};
}

TEST(LampGridTest, ACellListsTheLampsWhoseReachTouchesIt) {
  LampGrid grid;
  const std::vector<LightSample> lamps{Lamp({10.0f, 5.0f, 10.0f})};
  grid.Build(kEye, lamps, 4);
  const struct {
    const char* name;
    float x, z;
    bool listed;
  } cases[] = {
      {"under the lamp", 10.0f, 10.0f, true},
      {"at the edge of its reach", 19.0f, 10.0f, true},
      {"beyond its reach", 10.0f, 26.0f, false},
      {"on the other side of the eye", -10.0f, -10.0f, false},
  };
  // The lamp reaches 10 m. The point at x = 19 is 9 m from it seen from above, the one at z = 26
  // is 16 m. The wide gap matters because whole cells are listed, so a point slightly out of reach
  // can share a cell with one within it.
  for (const auto& c : cases) {
    EXPECT_EQ(Listed(grid, c.x, c.z).size(), c.listed ? 1u : 0u) << c.name;
  }
}

TEST(LampGridTest, ACellKeepsTheStrongestLampsUpToWhatAPixelTakes) {
  LampGrid grid;
  // Ever farther from the point (30, 30), all reaching it.
  std::vector<LightSample> lamps;
  // The distances are shuffled so that index order cannot pass for strength order.
  for (const float away : {9.0f, 1.0f, 7.0f, 3.0f, 5.0f}) {
    lamps.push_back(Lamp({30.0f + away, 5.0f, 30.0f}, 20.0f));
  }
  lamps[4].color = glm::vec3(10.0f);  // far, but bright
  for (const int perPixel : {1, 2, 4}) {
    grid.Build(kEye, lamps, perPixel);
    // Lamp 4 leads by its colour although it is 5 m away; then come 1, 3 and 2 at 1, 3 and 7 m.
    // Lamp 0, at 9 m, finds no room even with four places. One grid is rebuilt for each limit, so
    // Build must also replace what it listed before.
    const std::vector<std::uint8_t> strongest{4, 1, 3, 2};
    EXPECT_EQ(Listed(grid, 30.5f, 30.5f),
              std::vector<std::uint8_t>(strongest.begin(), strongest.begin() + perPixel))
        << perPixel;
  }
}

TEST(LampGridTest, TheBorderListsNoLampAndTheGridMovesInWholeCells) {
  LampGrid grid;
  const float edge = LampGrid::kCellSize * LampGrid::kCells / 2.0f;
  // Standing 1 m inside the edge with a range of 12 m, the lamp does reach the border cells, so
  // their empty lists come from the border rule and not from distance.
  const std::vector<LightSample> lamps{Lamp({edge - 1.0f, 5.0f, 0.0f}, 12.0f)};
  grid.Build(kEye, lamps, 4);
  const glm::vec2 origin = grid.origin();
  EXPECT_TRUE(grid.LampsOf({LampGrid::kCells - 1, CellAt(grid, 0.0f, 0.0f).y})[0] ==
              LampGrid::kNone);
  EXPECT_EQ(Listed(grid, edge - 8.0f, 0.0f).size(), 1u) << "inside, the lamp still lights";
  grid.Build(kEye + glm::vec3(0.5f, 0.0f, 0.5f), lamps, 4);
  EXPECT_EQ(grid.origin(), origin) << "an eye moving within a cell keeps the grid in place";
  // The origin is a whole multiple of the cell size, which is why the half-metre step above leaves
  // it unchanged.
  EXPECT_EQ(std::fmod(origin.x, LampGrid::kCellSize), 0.0f);
}

TEST(LampGridTest, ASpotLightsOnlyWithinItsCone) {
  LightSample spot = Lamp({0.0f, 1.0f, 0.0f}, 25.0f);
  spot.type = LightType::Spot;
  spot.direction = {0.0f, 0.0f, 1.0f};
  spot.spotAngle = 50.0f;
  // The first two points are both 10 m away, well within range, so only the direction separates
  // them. The third lies on the axis but 5 m past the range.
  EXPECT_GT(LampGrid::Strength(spot, {0.0f, 1.0f, 10.0f}), 0.0f);
  EXPECT_EQ(LampGrid::Strength(spot, {0.0f, 1.0f, -10.0f}), 0.0f);
  EXPECT_EQ(LampGrid::Strength(spot, {0.0f, 1.0f, 30.0f}), 0.0f) << "beyond its range";
}

}  // namespace
}  // namespace platform
