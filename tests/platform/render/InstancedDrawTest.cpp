// The renderer draws the copies of one mesh (a crowd's limbs, a street of cars) as one draw a
// pass however many there are, and each copy still where it stands, when it is shown, in its own
// colour; at every preset it smooths the edges, and at any scale the 3D view fills the window.
// Drawn in process into an offscreen GL context (SDL's offscreen driver, no X server).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "platform/app/Window.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/GraphicsQuality.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/render/GraphicsSettings.h"
#include "platform/render/Renderer.h"
#include "town/PrimitiveMeshes.h"

namespace busline {
namespace {

constexpr glm::ivec2 kSize{320, 180};
constexpr glm::vec4 kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kBlue{0.1f, 0.2f, 0.9f, 1.0f};

class InstancedDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only this process's window: the games the other tests start draw into their X server.
    if (const char* driver = std::getenv("SDL_VIDEODRIVER")) {
      videoDriver = driver;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = platform::Window::Open({kSize, false, false});
    if (!window) {
      GTEST_SKIP() << "no offscreen GL context (SDL's offscreen driver needs Mesa's EGL)";
    }
    window->PumpEvents();
    engine.emplace();
    renderer = &engine->EmplaceModule<platform::Renderer>();
    // Lit by the ambient light alone, a copy shows its colour as it is.
    platform::SceneLighting& light = engine->activeScene().lighting;
    light.ambient = glm::vec3(1.0f);
    light.sunColor = glm::vec3(0.0f);
    light.fogDensity = 0.0f;
    light.skyZenith = light.skyHorizon = glm::vec3(0.0f);
    platform::GameObject* eye = engine->activeScene().CreateObject("Eye");
    eye->AddComponent<platform::Camera>();
    eye->transform().SetPosition({0.0f, 0.0f, 12.0f});
    eye->transform().LookAt(glm::vec3(0.0f));
  }
  void TearDown() override {
    engine.reset();  // the renderer needs the window's context until it is gone
    window.reset();
    videoDriver ? setenv("SDL_VIDEODRIVER", videoDriver->c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
  }

  platform::GameObject* Copy(glm::vec3 position, glm::vec4 color,
                             platform::MeshPtr mesh = PrimitiveMeshes::UnitBox()) {
    platform::GameObject* object = engine->activeScene().CreateObject("Copy");
    object->transform().SetPosition(position);
    object->AddComponent<platform::MeshFilter>()->mesh = std::move(mesh);
    object->AddComponent<platform::MeshRenderer>()->color = color;
    return object;
  }

  platform::Renderer::Pixels Frame() {
    engine->Step(1.0f / 60.0f);
    return renderer->ReadPixels();
  }

  // The colour drawn where `world` is seen, 0 to 1.
  static glm::vec4 At(const platform::Renderer::Pixels& pixels, glm::vec3 world) {
    // The camera looks down -z from 12 m with a 60° vertical view: the z = 0 plane is
    // 2·12·tan 30° high on screen, +x on the left.
    const float metresHigh = 2.0f * 12.0f * 0.57735f;
    const glm::vec2 ndc{-world.x / (metresHigh * kSize.x / kSize.y) * 2.0f,
                        world.y / metresHigh * 2.0f};
    const glm::ivec2 pixel = glm::ivec2((ndc * 0.5f + 0.5f) * glm::vec2(pixels.size));
    const std::size_t at = (static_cast<std::size_t>(pixel.y) * pixels.size.x + pixel.x) * 4;
    return glm::vec4(pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2], 255) / 255.0f;
  }

  static bool Near(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 d = glm::abs(a - b);
    return d.r < 0.05f && d.g < 0.05f && d.b < 0.05f;
  }

  // Pixels whose red is within `low` and `high`, 0 to 1.
  static int Counted(const platform::Renderer::Pixels& pixels, float low, float high) {
    int counted = 0;
    for (std::size_t at = 0; at < pixels.rgba.size(); at += 4) {
      const float red = static_cast<float>(pixels.rgba[at]) / 255.0f;
      counted += red >= low && red <= high ? 1 : 0;
    }
    return counted;
  }

  // A white box turned on the black sky, so that its edges run slanted across the pixels.
  void TurnedBox() {
    platform::GameObject* box = Copy({0.0f, 0.0f, 0.0f}, glm::vec4(1.0f));
    box->transform().SetLocalScale(glm::vec3(6.0f));
    box->transform().SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1)));
  }

  std::optional<std::string> videoDriver;
  std::unique_ptr<platform::Window> window;
  std::optional<platform::Engine> engine;
  platform::Renderer* renderer = nullptr;
};

TEST_F(InstancedDrawTest, CopiesOfOneMeshCostTheSameDrawsHoweverManyThereAre) {
  std::vector<int> draws;
  std::vector<int> instances;
  int copies = 0;
  for (const int more : {1, 19, 180}) {
    for (int i = 0; i < more; ++i, ++copies) {
      Copy({static_cast<float>(copies % 20) - 10.0f, static_cast<float>(copies / 20) * 0.5f - 2.0f,
            -4.0f},
           copies % 2 == 0 ? kRed : kBlue);
    }
    Frame();
    draws.push_back(renderer->lastFrame().draws);
    instances.push_back(renderer->lastFrame().instances);
  }
  EXPECT_GT(draws[0], 0);
  EXPECT_EQ(draws[1], draws[0]);
  EXPECT_EQ(draws[2], draws[0]);
  EXPECT_EQ(instances[2], instances[0] * 200) << "every copy is still drawn, in every pass";
}

TEST_F(InstancedDrawTest, EachCopyIsDrawnWhereItStandsWhenShownInItsOwnColour) {
  platform::GameObject* red = Copy({-4.0f, 0.0f, 0.0f}, kRed);
  platform::GameObject* blue = Copy({4.0f, 0.0f, 0.0f}, kBlue);
  platform::GameObject* hidden = Copy({0.0f, 0.0f, 0.0f}, kRed);
  hidden->SetActive(false);
  // Vertex colours times the renderer's: yellow times magenta shows red.
  auto painted = std::make_shared<platform::Mesh>(*PrimitiveMeshes::UnitBox());
  painted->colors.assign(painted->vertices.size(), glm::vec4(1.0f, 1.0f, 0.0f, 1.0f));
  Copy({0.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 1.0f, 1.0f}, painted);

  const platform::Renderer::Pixels first = Frame();
  EXPECT_TRUE(Near(At(first, {-4, 0, 0}), kRed));
  EXPECT_TRUE(Near(At(first, {4, 0, 0}), kBlue));
  EXPECT_TRUE(Near(At(first, {0, 0, 0}), glm::vec4(0, 0, 0, 1))) << "a hidden copy is not drawn";
  EXPECT_TRUE(Near(At(first, {0, 3, 0}), glm::vec4(1, 0, 0, 1)));

  red->transform().SetPosition({-4.0f, -3.0f, 0.0f});
  hidden->SetActive(true);
  blue->GetComponent<platform::MeshRenderer>()->color = kRed;
  const platform::Renderer::Pixels second = Frame();
  EXPECT_TRUE(Near(At(second, {-4, -3, 0}), kRed)) << "a moved copy is drawn where it went";
  EXPECT_TRUE(Near(At(second, {-4, 0, 0}), glm::vec4(0, 0, 0, 1)));
  EXPECT_TRUE(Near(At(second, {0, 0, 0}), kRed)) << "a copy shown again is drawn";
  EXPECT_TRUE(Near(At(second, {4, 0, 0}), kRed)) << "a copy takes its new colour";
}

// Drawn as they are, the box's pixels would be white or black; smoothed, its edges blend.
TEST_F(InstancedDrawTest, EveryPresetSmoothsTheEdges) {
  TurnedBox();
  for (const platform::GraphicsQuality::Preset preset : platform::GraphicsQuality::kPresets) {
    SCOPED_TRACE(platform::GraphicsQuality::NameOf(preset));
    renderer->Configure(platform::GraphicsSettings::Of(preset));
    const platform::Renderer::Pixels pixels = Frame();
    EXPECT_GT(Counted(pixels, 0.15f, 0.85f), 300) << "the edges blend into the sky";
    EXPECT_GT(Counted(pixels, 0.95f, 1.0f), 3000) << "the box's face stays white";
  }
}

TEST_F(InstancedDrawTest, AtAnyScaleTheViewFillsTheWindow) {
  TurnedBox();
  renderer->Configure(platform::GraphicsSettings::Of(platform::GraphicsQuality::kDefaultPreset));
  const int full = Counted(Frame(), 0.5f, 1.0f);
  for (const int scale : {90, 70, 50}) {
    SCOPED_TRACE(scale);
    renderer->SetViewScale(scale);
    EXPECT_EQ(renderer->viewScale(), scale);
    const platform::Renderer::Pixels pixels = Frame();
    EXPECT_NEAR(Counted(pixels, 0.5f, 1.0f), full, full / 20) << "the box is as big on screen";
    EXPECT_TRUE(Near(At(pixels, {0, 0, 0}), glm::vec4(1.0f)));
    EXPECT_TRUE(Near(At(pixels, {-9, -4, 0}), glm::vec4(0, 0, 0, 1)));
  }
  renderer->SetViewScale(30);
  EXPECT_EQ(renderer->viewScale(), platform::GraphicsSettings::kMinRenderScale);
}

}  // namespace
}  // namespace busline
