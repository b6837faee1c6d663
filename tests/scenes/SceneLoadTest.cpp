// Every registered scene loads headless and runs for some seconds, so a broken scene fails here
// rather than in a player's hands.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Layers.h"
#include "platform/nav/NavMeshSurface.h"
#include "rides/PassengerManager.h"
#include "scenes/DrivingSceneFixture.h"
#include "world/Layer.h"

namespace busline::scenetest {
namespace {

class SceneLoadTest : public DrivingSceneFixture {};

// The splash and the preloading scene move on by themselves, so each is checked as it loads.
TEST_F(SceneLoadTest, EveryRegisteredSceneLoadsAndRuns) {
  for (const std::string& name : SceneRegistry::SceneNames()) {
    SCOPED_TRACE(name);
    if (SceneRegistry::IsDrivingScene(name)) {
      Enter(name);
    } else {
      platform::SceneManager::LoadScene(name);
      engine.Step(kFrame);
    }
    EXPECT_TRUE(SceneIs(name));
    RunUntil([] { return false; }, 5.0f);
    EXPECT_TRUE(engine.missingScenes().empty()) << engine.missingScenes().front();
    if (SceneRegistry::IsDrivingScene(name)) {
      ASSERT_TRUE(Manager::Instance && PassengerManager::Instance);
      EXPECT_GT(platform::NavMeshSurface::Instance->polygonCount(), 0) << "the town has no navmesh";
      const auto events = Events();
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back(),
                (std::vector<std::string>{name, name == "CareerDayScene" ? "_Level_1" : "_Ride_1",
                                          "Start"}));
    }
  }
  EXPECT_EQ(platform::Layers::NameToLayer(Layer::kLineLayer), 8);
  EXPECT_EQ(platform::SceneManager::sceneCountInBuildSettings(), 2) << "the splash and preloading";
}

TEST_F(SceneLoadTest, ABackgroundLoadOfADrivingSceneReportsProgressInSteps) {
  auto load = platform::SceneManager::LoadSceneAsync("DayScene");
  ASSERT_TRUE(load);
  std::vector<float> progress;
  RunUntil([&] { return load->isDone(); }, 5.0f, [&] { progress.push_back(load->progress()); });
  ASSERT_TRUE(load->isDone());
  // The builder yields between its slices, so the bar moves through several values below 0.9.
  std::sort(progress.begin(), progress.end());
  progress.erase(std::unique(progress.begin(), progress.end()), progress.end());
  EXPECT_GE(
      std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 0.9f; }),
      4);
}

}  // namespace
}  // namespace busline::scenetest
