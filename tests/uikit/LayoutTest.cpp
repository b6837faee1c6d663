// The layout helpers: runs of slots centred where asked and spaced by their gap, and a stack of
// bands that a new band extends without moving the ones above it.
#include "uikit/Layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "uikit/Stack.h"

namespace busline {
namespace {

TEST(LayoutTest, RowsAndColumnsAreCentredAndSpacedByTheirGap) {
  struct Case {
    bool row;
    int count;
    glm::vec2 centre;
    std::vector<glm::vec2> expected;
  };
  const glm::vec2 button{220, 70};
  const Case cases[] = {
      {true, 1, {0, -70}, {{0, -70}}},
      {true, 2, {0, -70}, {{-125, -70}, {125, -70}}},  // the panels' two buttons
      {true, 3, {10, 0}, {{-240, 0}, {10, 0}, {260, 0}}},
      {false, 2, {0, 0}, {{0, 50}, {0, -50}}},  // top to bottom
  };
  for (const Case& run : cases) {
    const std::vector<Placement> slots = run.row ? Layout::Row(button, run.count, run.centre)
                                                 : Layout::Column(button, run.count, run.centre);
    ASSERT_EQ(slots.size(), run.expected.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      EXPECT_EQ(slots[i].position, run.expected[i]) << run.count << " slot " << i;
      EXPECT_EQ(slots[i].size, button);
      EXPECT_EQ(slots[i].anchorMin, glm::vec2(0.5f));
    }
  }
}

TEST(LayoutTest, AStackPutsEachBandAGapBelowTheLast) {
  Stack stack({0, 1}, 16, 10);
  stack.Next(52);
  EXPECT_EQ(stack.At({210, 52}, 125).position, glm::vec2(125, -42));
  stack.Next(52);
  EXPECT_EQ(stack.At({140, 50}, 160).position, glm::vec2(160, -104));
  stack.Next(44);
  const Placement fuel = stack.At({300, 44}, 170);
  EXPECT_EQ(fuel.position, glm::vec2(170, -162));
  EXPECT_EQ(fuel.anchorMin, glm::vec2(0, 1));
  EXPECT_EQ(fuel.anchorMax, glm::vec2(0, 1));
}

}  // namespace
}  // namespace busline
