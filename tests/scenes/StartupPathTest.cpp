// The game started the way the executable starts it: the app's services over a fresh data folder,
// the scene registry, and a scene entered as the garage enters it. What the start-up scene sets
// up must outlive that scene.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/AdmobAdUnits.h"
#include "ads/FetchAdmobAdUnits.h"
#include "platform/ads/RecordingAdKit.h"
#include "platform/app/AppServices.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/DayScene.h"
#include "scenes/HeadlessSession.h"
#include "scenes/SceneRegistry.h"
#include "state/GameSettings.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

// The executable's start: the platform services, the game's session, and the run entering the
// open world as `busline --headless` does.
class StartupPathTest : public ::testing::Test {
 protected:
  StartupPathTest() {
    auto kit = std::make_unique<platform::RecordingAdKit>();
    installed = kit.get();
    services.emplace(folder.path(), GameSettings::Get().remoteConfigFile, std::move(kit));
  }

  void EnterAndRun(float seconds) {
    HeadlessSession session(out);
    const platform::HeadlessGame game{
        SceneRegistry::RegisterAll,
        [&session](const platform::HeadlessOptions& run) {
          return session.Enter({run.scene, 0, 0, false, std::nullopt});
        },
        [&session] { return session.completedRides(); }, HeadlessSession::AutopilotWhereabouts};
    platform::HeadlessOptions options;
    options.scene = DayScene::kName;
    platform::Engine engine;
    std::ostringstream err;
    ASSERT_EQ(platform::HeadlessRunner::Enter(engine, options, game, err), 0) << err.str();
    engine.RunFor(seconds);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), DayScene::kName);
    EXPECT_NE(engine.FindObjectOfType<FetchAdmobAdUnits>(), nullptr);
  }

  testsupport::TempFolder folder;
  platform::AdKit* installed = nullptr;
  std::optional<platform::AppServices> services;
  std::ostringstream out;
};

platform::AdUnitIds Ids(const AdmobAdUnits& units) {
  return {units.BannerID, units.MrecID, units.InterstitialID, units.RewardedID};
}

TEST_F(StartupPathTest, TheAdUnitLoaderOutlivesTheStartSceneAndConfiguresTheKit) {
  EnterAndRun(2.0f);
  const AdmobAdUnits defaults(true);
  EXPECT_EQ(platform::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), defaults.ToJson());
  EXPECT_EQ(installed->unitIds(), Ids(defaults));
}

TEST_F(StartupPathTest, TheRemoteConfigurationIsFetchedAtLaunchAndItsIdentifiersUsed) {
  AdmobAdUnits fetched(true);
  fetched.BannerID = "ca-app-pub-1111111111111111/1111111111";
  fetched.RewardedID = "ca-app-pub-4444444444444444/4444444444";
  std::ofstream(folder.path() / GameSettings::Get().remoteConfigFile)
      << nlohmann::json{{FetchAdmobAdUnits::AdUnitsKey, fetched.ToJson()}};
  EnterAndRun(2.0f);
  EXPECT_EQ(platform::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), fetched.ToJson());
  EXPECT_EQ(installed->unitIds(), Ids(fetched));
}

}  // namespace
}  // namespace busline
