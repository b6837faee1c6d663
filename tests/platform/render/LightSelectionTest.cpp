// The mesh shader has room for a few lamps: those that can light what the camera sees, nearest
// first, and never one that gives no light.
#include "platform/render/LightSelection.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <limits>

namespace {

using platform::LightSample;
using platform::LightSelection;

// A camera at the origin looking north (+Z) with a 60° view and a 200 m far plane.
glm::mat4 LookingNorth() {
  // Left-handed, with depth from -1 to 1 as OpenGL clips it. At 16:9 the 60° vertical angle opens
  // to about 91° across, so at 10 m ahead the view reaches some 10 m to either side.
  return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 200.0f) *
         glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
}

LightSample Lamp(glm::vec3 position, float range = 10.0f) {
  LightSample lamp;
  lamp.position = position;
  lamp.range = range;
  return lamp;
}

TEST(LightSelectionTest, KeepsTheNearestThatReachTheViewUpToTheLimit) {
  std::vector<LightSample> lamps;
  // Added farthest first, from 200 m down to 10 m, so the expected order can only come from
  // sorting. The twenty lamps must outnumber kMaxLights for the limit to be tested.
  for (int i = 20; i > 0; --i) {
    lamps.push_back(Lamp({0.0f, 5.0f, 10.0f * static_cast<float>(i)}));
  }
  const std::vector<LightSample> chosen =
      LightSelection::Select(lamps, glm::vec3(0.0f), LookingNorth());
  ASSERT_EQ(chosen.size(), LightSelection::kMaxLights);
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    EXPECT_FLOAT_EQ(chosen[i].position.z, 10.0f * static_cast<float>(i + 1));
  }
}

TEST(LightSelectionTest, ALampBehindTheCameraCountsOnlyWhileItsPoolReachesTheView) {
  const struct {
    const char* name;
    LightSample lamp;
    bool kept;
  } cases[] = {
      {"ahead", Lamp({0, 5, 30}), true},
      {"just behind, its pool spills ahead", Lamp({0, 5, -4}, 12.0f), true},
      {"far behind", Lamp({0, 5, -40}), false},
      {"beyond the far plane", Lamp({0, 5, 260}), false},
      {"far to the side", Lamp({300, 5, 10}), false},
      {"no range", Lamp({0, 5, 30}, 0.0f), false},
      {"a range that is not a number", Lamp({0, 5, 30}, std::numeric_limits<float>::quiet_NaN()),
       false},
  };
  // Each lamp is selected alone, so neither the limit nor a nearer lamp can decide the result. The
  // one just behind reaches from z = -4 to z = 8, into the view; the one at z = 260 reaches back
  // only to 250, past the 200 m far plane. A NaN range fails every ordered comparison, so it is
  // dropped only if the check asks for a range above zero.
  for (const auto& c : cases) {
    const auto chosen = LightSelection::Select({c.lamp}, glm::vec3(0.0f), LookingNorth());
    EXPECT_EQ(chosen.size(), c.kept ? 1u : 0u) << c.name;
  }
}

// With the fog limit at 100 m, a lamp 105 m off with a 10 m range still lights ground at about 95
// m, while one at 115 m gets no closer than about 105 m. Both stand before the far plane, so the
// fog limit alone decides.
TEST(LightSelectionTest, ALampLostInTheFogIsLeftOutWhileItsPoolReachesCloser) {
  const auto kept = [](float z) {
    return LightSelection::Select({Lamp({0, 5, z}, 10.0f)}, glm::vec3(0.0f), LookingNorth(), 100.0f)
        .size();
  };
  EXPECT_EQ(kept(105.0f), 1u);
  EXPECT_EQ(kept(115.0f), 0u);
}

TEST(LightSelectionTest, ADarkLampIsLeftOutAndFreesItsPlace) {
  LightSample dark = Lamp({0, 5, 5});
  dark.color = glm::vec3(0.0f);
  // With room for one lamp, the dark one would win by being nearest. It must be dropped before the
  // list is cut to the limit, or the lit lamp at 50 m would be lost.
  const auto chosen =
      LightSelection::Select({dark, Lamp({0, 5, 50})}, glm::vec3(0.0f), LookingNorth(), 1000.0f, 1);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_FLOAT_EQ(chosen[0].position.z, 50.0f);
}

}  // namespace
