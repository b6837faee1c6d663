// The two boot bars on small scenes: the splash bar's fixed time and the frame its load is asked
// for, and the preloading bar's easing and its one background load of the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "menu/GameInitilaizer.h"
#include "menu/PreloadingScene.h"
#include "platform/ads/PrivacySplash.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

// A menu that takes a few frames to build in the background, as the real one does.
platform::SceneBuild SlowMenu(platform::Scene& /*scene*/) {
  // Each co_yield suspends the build and hands control back, so the menu is not ready in the call
  // that asks for it.
  co_yield 0.3f;
  co_yield 0.6f;
}

class BootTest : public testsupport::GameFixture {
 protected:
  BootTest() {
    // "Next" has index 1, right after the splash scene's 0, while "Main" is registered with -1 and
    // is looked up by its name.
    platform::SceneManager::Register("Next", 1,
                                     platform::WholeSceneBuilder([](platform::Scene&) {}));
    platform::SceneManager::Register("Main", -1, SlowMenu);
  }

  static platform::Image* Bar(platform::Scene& scene) {
    platform::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    auto* bar = scene.CreateObject("Bar", &canvas->transform())->AddComponent<platform::Image>();
    bar->SetFillAmount(0.0f);
    return bar;
  }

  static std::string Active() { return platform::SceneManager::GetActiveScene().name(); }
};

TEST_F(BootTest, TheSplashBarTakesItsDurationAtAnyFrameRateAndTheLoadFollowsAFrameLater) {
  // The builder fills this in again on every load of the splash scene. As a Ref it turns false
  // once its scene is gone, which the waiting loop relies on.
  platform::Ref<platform::Image> bar;
  platform::SceneManager::Register(
      "Splash", 0, platform::WholeSceneBuilder([&bar](platform::Scene& scene) {
        platform::GameObject* flow = scene.CreateObject("Flow");
        auto* initializer = flow->AddComponent<GameInitilaizer>();
        initializer->LoadingBar = bar = Bar(scene);
        flow->AddComponent<platform::PrivacySplash>()->callback = initializer;
      }));
  // The splash scene is registered once and loaded three times, so each pass starts with a new,
  // empty bar.
  for (const float frame : {1.0f / 60.0f, 1.0f / 24.0f, 1.0f / 144.0f}) {
    SCOPED_TRACE(frame);
    platform::SceneManager::LoadScene(0);
    engine.Step(frame);
    // The clock is read after the first step, when the scene is up, so loading it is not counted
    // in the seven seconds.
    const double start = platform::Time::preciseTime();
    // The ten-second limit ends the loop if the bar never fills, and the checks below then fail
    // instead of the test hanging.
    while (bar && bar->fillAmount() < 1.0f && platform::Time::preciseTime() - start < 10.0) {
      engine.Step(frame);
    }
    ASSERT_EQ(Active(), "Splash") << "the full bar is seen for a frame";
    // The bar can only be seen full at a frame's end, so the tolerance is about one frame: 0.042 s
    // at 24 frames a second, 0.007 s at 144.
    EXPECT_NEAR(platform::Time::preciseTime() - start, 7.0, frame * 1.01);
    engine.Step(frame);
    EXPECT_EQ(Active(), "Next");
  }
  // The privacy step is asked for once in each of the three passes.
  EXPECT_EQ(ads.Count("PrivacyPolicy"), 3);
}

class PreloadingTest : public BootTest {
 protected:
  PreloadingTest() {
    // The builder runs when the scene is loaded, so the load and the step below must come before a
    // test touches the preloading reference.
    platform::SceneManager::Register(
        "Preloading", -1, platform::WholeSceneBuilder([this](platform::Scene& scene) {
          preloading = scene.CreateObject("Preloading")->AddComponent<PreloadingScene>();
          preloading->loadingBar = Bar(scene);
          preloading->loading = scene.CreateObject("Loading");
          // It starts hidden, so finding it active later shows that the preloading component
          // switched it on.
          preloading->loading->SetActive(false);
        }));
    platform::SceneManager::LoadScene("Preloading");
    engine.Step(kFrame);
  }

  platform::Ref<PreloadingScene> preloading;
};

TEST_F(PreloadingTest, TheBarEasesToNearlyFullThenTheMenuLoadsOnce) {
  preloading->waitTime = 2.5f;
  int loads = 0;
  // The subscription comes after the preloading scene is up, so only the menu's load is counted.
  // It refers to the local counter and must be removed before the test returns.
  platform::EventToken counting =
      engine.sceneLoaded().Subscribe([&](platform::Scene&) { ++loads; });
  const double start = platform::Time::preciseTime();
  while (preloading && preloading->loadScene) {
    engine.Step(kFrame);
  }
  // Each frame closes 2.5 × dt of the gap: 0.99 after about 4.6 / 2.5 seconds.
  const double eased = platform::Time::preciseTime() - start;
  // The gap shrinks as e^(-2.5 t) and reaches 0.01 at ln(100) / 2.5 = 4.605 / 2.5, about 1.84 s.
  // The tolerance of 0.05 s is three frames at 60 a second.
  EXPECT_NEAR(eased, std::log(100.0) / 2.5, 0.05);
  ASSERT_TRUE(preloading);
  // Easing alone would leave the bar just short of full, so it is set to exactly 1 when the load
  // begins.
  EXPECT_EQ(preloading->loadingBar->fillAmount(), 1.0f);
  EXPECT_TRUE(preloading->loading->activeSelf());
  engine.RunFor(1.0f, kFrame);
  engine.sceneLoaded().Unsubscribe(counting);
  EXPECT_EQ(Active(), "Main");
  EXPECT_EQ(loads, 1);
}

TEST_F(PreloadingTest, AVeryLongFrameFillsTheBarAtOnceAndStartsTheLoadInThatFrame) {
  preloading->waitTime = 5.0f;  // × the longest frame (1/3 s) closes the whole gap
  // The one-second step counts as 1/3 s, and 5 × 1/3 is about 1.67. That is more than the whole
  // gap, yet the fill stops at 1 instead of overshooting.
  engine.Step(1.0f);
  ASSERT_TRUE(preloading);
  EXPECT_EQ(preloading->loadingBar->fillAmount(), 1.0f);
  EXPECT_FALSE(preloading->loadScene);
  engine.RunFor(0.1f, kFrame);
  EXPECT_EQ(Active(), "Main");
}

}  // namespace
}  // namespace busline
