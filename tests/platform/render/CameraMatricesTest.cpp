// The camera matrices must show the left-handed world unmirrored: what lies to a camera's
// right appears on the right of the screen, what lies above it at the top.
#include "platform/render/CameraMatrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

struct Seen {
  glm::vec3 ndc;
  float w;
};

Seen Project(const platform::Camera& camera, glm::vec3 world, float aspect = 16.0f / 9.0f) {
  const glm::vec4 clip = platform::CameraMatrices::Projection(camera, aspect) *
                         platform::CameraMatrices::View(camera.transform()) *
                         glm::vec4(world, 1.0f);
  return {glm::vec3(clip) / clip.w, clip.w};
}

struct Case {
  const char* name;
  glm::vec3 position;
  float yawDegrees;   // about +Y; 90 turns +Z forward into +X
  glm::vec3 ahead;    // a point straight ahead of the camera
  glm::vec3 toRight;  // a point ahead and to its right
};

class CameraMatricesTest : public ::testing::TestWithParam<Case> {
 protected:
  platform::Engine engine;
};

TEST_P(CameraMatricesTest, RightIsRightAndUpIsUpInFrontOfTheCamera) {
  const Case& c = GetParam();
  auto* object = platform::GameObject::Create("Camera");
  object->transform().SetPositionAndRotation(
      c.position, glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
  const auto* camera = object->AddComponent<platform::Camera>();

  const Seen ahead = Project(*camera, c.ahead);
  EXPECT_GT(ahead.w, 0.0f) << "a point ahead must not be behind the eye";
  EXPECT_NEAR(ahead.ndc.x, 0.0f, 1e-4f);
  EXPECT_NEAR(ahead.ndc.y, 0.0f, 1e-4f);
  EXPECT_GT(ahead.ndc.z, -1.0f);
  EXPECT_LT(ahead.ndc.z, 1.0f);
  EXPECT_GT(Project(*camera, c.toRight).ndc.x, 0.1f);
  EXPECT_GT(Project(*camera, c.ahead + glm::vec3(0, 1, 0)).ndc.y, 0.1f);
  EXPECT_LT(Project(*camera, c.position - (c.ahead - c.position)).w, 0.0f)
      << "a point behind must be behind";
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CameraMatricesTest,
    ::testing::Values(Case{"AlongZ", {0, 0, 0}, 0.0f, {0, 0, 10}, {2, 0, 10}},
                      Case{"TurnedToX", {0, 0, 0}, 90.0f, {10, 0, 0}, {10, 0, -2}},
                      Case{"MovedAndTurnedBack", {5, 2, -3}, 180.0f, {5, 2, -13}, {3, 2, -13}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(CameraProjectionTest, OrthographicAndDegenerateSettingsStayUsable) {
  platform::Engine engine;
  auto* camera = platform::GameObject::Create("Map")->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 10.0f;
  EXPECT_NEAR(Project(*camera, {0, 10, 50}, 1.0f).ndc.y, 1.0f, 1e-4f);
  EXPECT_NEAR(Project(*camera, {20, 0, 50}, 2.0f).ndc.x, 1.0f, 1e-4f);

  camera->orthographic = false;
  camera->nearClipPlane = 0.0f;  // would put the near plane at the eye
  camera->farClipPlane = -1.0f;
  for (const float aspect : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    const Seen ahead = Project(*camera, {0, 0, 0.5f}, aspect);
    EXPECT_TRUE(std::isfinite(ahead.ndc.x) && std::isfinite(ahead.ndc.z)) << aspect;
  }
}

}  // namespace
