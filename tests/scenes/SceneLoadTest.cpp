// Every registered scene loads headless and runs for some seconds, so a broken scene fails here
// rather than in a player's hands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Layers.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/ui/Text.h"
#include "rides/PassengerManager.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/BusCatalog.h"
#include "state/SceneTable.h"
#include "town/TownLayout.h"
#include "world/Layer.h"

namespace busline::scenetest {
namespace {

// Runs scenes from the registry on the fixture's headless engine and checks what each leaves
// behind: the active scene, the session objects, the logged events or an on-screen notice. One
// test walks the whole registry, one samples the progress of a background load, and one loads a
// driving scene against a damaged bus file. That last one relies on a scoped override of the
// assets folder, which has to be in place before the scene loads and stay alive while it runs.
class SceneLoadTest : public DrivingSceneFixture {};

// The splash and the preloading scene move on by themselves, so each is checked as it loads.
TEST_F(SceneLoadTest, EveryRegisteredSceneLoadsAndRuns) {
  for (const SceneEntry& entry : SceneTable::All()) {
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    EnterAny(name);
    EXPECT_TRUE(SceneIs(name));
    RunUntil([] { return false; }, 5.0f);
    EXPECT_TRUE(engine.missingScenes().empty()) << engine.missingScenes().front();
    if (entry.Driving()) {
      ASSERT_TRUE(Manager::Instance && PassengerManager::Instance);
      EXPECT_GT(platform::NavMeshSurface::Instance->polygonCount(), 0) << "the town has no navmesh";
      const auto events = Events();
      ASSERT_FALSE(events.empty());
      EXPECT_EQ(events.back(),
                (std::vector<std::string>{
                    name, entry.kind == SceneKind::kCareer ? "_Level_1" : "_Ride_1", "Start"}));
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
  // unique drops only equal neighbours, hence the sort first. Samples 0, 0.2, 0.2, 0.5, 0.9 shrink
  // to four values, of which two lie strictly between 0 and 0.9, too few to pass.
  progress.erase(std::unique(progress.begin(), progress.end()), progress.end());
  EXPECT_GE(
      std::count_if(progress.begin(), progress.end(), [](float p) { return p > 0.0f && p < 0.9f; }),
      4);
}

// A copy of the game's town beside a bus file of `buses`, read while this lives.
class AssetsOverride {
 public:
  explicit AssetsOverride(const std::string& buses) {
    std::filesystem::copy_file(TownLayout::DefaultFile(), folder.path() / "town.json");
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the variable points at its folder.
    std::ofstream(folder.path() / "buses.json") << buses;
    setenv("BUSLINE_ASSETS_DIR", folder.path().c_str(), 1);
  }
  // This body runs before the folder member is destroyed, so the variable never names a folder
  // that is already gone.
  ~AssetsOverride() { unsetenv("BUSLINE_ASSETS_DIR"); }

 private:
  testsupport::TempFolder folder;
};

TEST_F(SceneLoadTest, ADrivingSceneWithoutItsBusesSaysWhyAndHasNothingToDrive) {
  std::ifstream committed(BusCatalog::DefaultFile());
  nlohmann::json buses = nlohmann::json::parse(committed);
  buses["buses"][0].erase("cameraSettings");
  // Needs a name: an unnamed temporary would be destroyed at the end of this line, before the
  // scene loads.
  const AssetsOverride assets(buses.dump());
  platform::SceneManager::LoadScene("DayScene");
  RunUntil([] { return false; }, 0.5f);
  ASSERT_TRUE(SceneIs("DayScene"));
  EXPECT_FALSE(Manager::Instance) << "no session without buses";
  const platform::GameObject* notice = nullptr;
  for (const platform::GameObject* root :
       platform::SceneManager::GetActiveScene().GetRootGameObjects()) {
    // Looks only at direct children of the root objects, so a notice nested deeper would not be
    // found.
    for (const platform::Transform* child : root->transform().Children()) {
      if (child->gameObject().name == "Notice") {
        notice = &child->gameObject();
      }
    }
  }
  ASSERT_TRUE(notice);
  const std::string& text = notice->GetComponent<platform::Text>()->text;
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(text.rfind("The town could not be built: ", 0), 0u) << text;
  EXPECT_NE(text.find("buses.json: \"buses[0].cameraSettings\" is missing (the bus CityBus)"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace busline::scenetest
