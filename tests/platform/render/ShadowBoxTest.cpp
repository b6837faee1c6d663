// The sun's shadow box must cover the ground around and ahead of the viewer, and must move in
// whole texels only, or the edges of every shadow crawl while the bus drives.
#include "platform/render/ShadowBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

namespace {

using platform::ShadowBox;

constexpr int kResolution = 2048;
const glm::vec3 kSun = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));

glm::vec3 Clip(const glm::mat4& box, glm::vec3 world) {
  const glm::vec4 clip = box * glm::vec4(world, 1.0f);
  return glm::vec3(clip) / clip.w;
}

bool Inside(const glm::mat4& box, glm::vec3 world) {
  const glm::vec3 p = Clip(box, world);
  return std::abs(p.x) < 1.0f && std::abs(p.y) < 1.0f && std::abs(p.z) < 1.0f;
}

// Where a world point falls in the map, in texels.
glm::vec2 Texel(const glm::mat4& box, glm::vec3 world) {
  const glm::vec3 p = Clip(box, world);
  return (glm::vec2(p) * 0.5f + 0.5f) * static_cast<float>(kResolution);
}

TEST(ShadowBoxTest, CoversTheGroundAheadFartherThanBehindAndTheRoofsAboveIt) {
  const glm::vec3 eye{100.0f, 4.0f, 50.0f};
  const glm::vec3 north{0.0f, -0.2f, 1.0f};
  const glm::mat4 box = ShadowBox::Fit(eye, north, kSun, kResolution);
  EXPECT_TRUE(Inside(box, eye + glm::vec3(0, -4, 0)));
  EXPECT_TRUE(Inside(box, eye + glm::vec3(0, -4, 55)));     // down the street
  EXPECT_TRUE(Inside(box, eye + glm::vec3(-15, -4, -12)));  // beside and behind the bus
  EXPECT_TRUE(Inside(box, eye + glm::vec3(10, 22, 30)));    // a tall building's roof
  EXPECT_FALSE(Inside(box, eye + glm::vec3(0, -4, -60)));   // far behind: not worth texels
}

TEST(ShadowBoxTest, MovesByWholeTexelsSoStillShadowsHoldStill) {
  const glm::vec3 post{120.0f, 0.0f, 70.0f};
  const glm::vec3 forward{0.3f, -0.1f, 1.0f};
  const glm::mat4 first = ShadowBox::Fit({100.0f, 3.0f, 50.0f}, forward, kSun, kResolution);
  const glm::vec2 before = Texel(first, post);
  for (const float driven : {0.013f, 0.37f, 1.9f, 7.77f}) {
    const glm::mat4 later =
        ShadowBox::Fit({100.0f + driven * 0.3f, 3.0f, 50.0f + driven}, forward, kSun, kResolution);
    const glm::vec2 shift = Texel(later, post) - before;
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << driven;
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << driven;
  }
}

TEST(ShadowBoxTest, ASunOverheadOrAViewStraightDownStillGivesAUsableBox) {
  const struct {
    const char* name;
    glm::vec3 sun;
    glm::vec3 forward;
  } cases[] = {{"sun overhead", {0, 1, 0}, {0, -0.3f, 1}},
               {"looking straight down", kSun, {0, -1, 0}},
               {"no sun direction", {0, 0, 0}, {1, 0, 0}}};
  for (const auto& c : cases) {
    const glm::mat4 box = ShadowBox::Fit({10, 150, 10}, c.forward, c.sun, kResolution);
    const glm::vec3 p = Clip(box, {10, 0, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.name;
    EXPECT_TRUE(Inside(box, {10, 0, 10})) << c.name;
  }
}

}  // namespace
