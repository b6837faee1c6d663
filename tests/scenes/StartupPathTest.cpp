// The game started the way the executable starts it: the app's services over a fresh data folder,
// the scene registry, and the splash or a scene entered as the garage enters it. What the splash
// sets up must outlive it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/AdmobAdUnits.h"
#include "ads/FetchAdmobAdUnits.h"
#include "menu/Main.h"
#include "platform/ads/RecordingAdKit.h"
#include "platform/app/AppServices.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/HeadlessSession.h"
#include "scenes/SceneRegistry.h"
#include "scenes/SplashScreen.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

platform::AdUnitIds Ids(const AdmobAdUnits& units) {
  return {units.BannerID, units.MrecID, units.InterstitialID, units.RewardedID};
}

// The app's services and the game's session, entered at `scene` as `busline --scene` enters it.
class StartupPathTest : public ::testing::Test {
 protected:
  explicit StartupPathTest(bool privacyAccepted = true) {
    auto recording = std::make_unique<platform::RecordingAdKit>();
    recording->privacyAccepted = privacyAccepted;
    kit = recording.get();
    services.emplace(folder.path(), GameSettings::Get().remoteConfigFile, std::move(recording));
  }

  void Enter(const std::string& scene) {
    platform::HeadlessOptions options;
    options.scene = scene;
    std::ostringstream err;
    ASSERT_EQ(platform::HeadlessRunner::Enter(engine, options, game, err), 0) << err.str();
  }
  static std::string Active() { return platform::SceneManager::GetActiveScene().name(); }

  testsupport::TempFolder folder;
  platform::RecordingAdKit* kit = nullptr;  // owned by the services
  std::optional<platform::AppServices> services;
  std::ostringstream out;
  bool autoplay = false;
  std::optional<int> rides;
  HeadlessSession session{out};
  const platform::HeadlessGame game{SceneRegistry::RegisterAll,
                                    [this](const platform::HeadlessOptions& run) {
                                      return session.Enter({run.scene, 0, 0, autoplay, rides});
                                    },
                                    [this] { return session.completedRides(); },
                                    HeadlessSession::AutopilotWhereabouts};
  platform::Engine engine;
};

TEST_F(StartupPathTest, TheAdUnitLoaderOutlivesTheStartSceneAndConfiguresTheKit) {
  Enter(SceneTable::Name(SceneKind::kOpenWorld));
  engine.RunFor(2.0f);

  ASSERT_EQ(platform::SceneManager::GetActiveScene().name(),
            SceneTable::Name(SceneKind::kOpenWorld));
  EXPECT_NE(engine.FindObjectOfType<FetchAdmobAdUnits>(), nullptr);
  const AdmobAdUnits defaults(true);
  EXPECT_EQ(platform::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), defaults.ToJson());
  EXPECT_EQ(kit->unitIds(), Ids(defaults));
}

TEST_F(StartupPathTest, TheRemoteConfigurationIsFetchedAtLaunchAndItsIdentifiersUsed) {
  AdmobAdUnits fetched(true);
  fetched.BannerID = "ca-app-pub-1111111111111111/1111111111";
  fetched.RewardedID = "ca-app-pub-4444444444444444/4444444444";
  std::ofstream(folder.path() / GameSettings::Get().remoteConfigFile)
      << nlohmann::json{{FetchAdmobAdUnits::AdUnitsKey, fetched.ToJson()}};
  Enter(SceneTable::Name(SceneKind::kOpenWorld));
  engine.RunFor(2.0f);
  EXPECT_EQ(platform::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), fetched.ToJson());
  EXPECT_EQ(kit->unitIds(), Ids(fetched));
}

// First start: the privacy step, the splash bar's seven seconds, the preloading bar, the menu.
TEST_F(StartupPathTest, TheSplashLeadsThroughThePreloadingSceneToTheMenu) {
  Enter(SceneTable::Name(SceneKind::kSplash));
  std::vector<std::string> scenes;
  std::vector<double> times;
  platform::EventToken loads = engine.sceneLoaded().Subscribe([&](platform::Scene& scene) {
    scenes.push_back(scene.name());
    times.push_back(platform::Time::preciseTime());
  });
  engine.RunUntil([] { return Active() == SceneTable::Name(SceneKind::kMenu); }, 60.0f);
  engine.sceneLoaded().Unsubscribe(loads);

  EXPECT_EQ(kit->Count("PrivacyPolicy"), 1);
  ASSERT_EQ(scenes, (std::vector<std::string>{"Splash", "Preloading", "Main"}));
  EXPECT_NEAR(times[1] - times[0], 7.0, 0.05) << "the splash bar";
  EXPECT_GT(times[2] - times[1], 1.0) << "the preloading bar eases to full first";
  EXPECT_LT(times[2] - times[1], 3.0);
  // What the splash set up for the run is there in the menu.
  EXPECT_NE(engine.FindObjectOfType<FetchAdmobAdUnits>(), nullptr);
  EXPECT_TRUE(MoneyManager::Instance);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(PlayerPrefsHandler::money), 250);
  EXPECT_EQ(platform::PlayerPrefs::GetString(PlayerPrefsHandler::music), "ON");
}

// As `busline --headless --autoplay --rides 2` plays a fresh install: the autopilot presses its
// way through the menu and the garage, plays the first career level, comes back to the menu's
// modes, and parks a level of the parking mode that level opened, which shows its "new" badge.
TEST_F(StartupPathTest, ANewPlayersAutopilotGoesThroughTheMenuAndTheGarageToTheNextLevels) {
  autoplay = true;
  rides = 2;
  std::vector<std::string> scenes;
  platform::EventToken loads = engine.sceneLoaded().Subscribe(
      [&](platform::Scene& scene) { scenes.push_back(scene.name()); });
  Enter(SceneTable::Name(SceneKind::kSplash));
  engine.RunUntil([this] { return session.completedRides() == 2; }, 2000.0f);
  engine.sceneLoaded().Unsubscribe(loads);

  ASSERT_EQ(scenes, (std::vector<std::string>{"Splash", "Preloading", "Main", "Selection",
                                              "CareerDayScene", "Main", "Selection", "Parking"}));
  EXPECT_NE(out.str().find("level 1 done: CareerDayScene level 0, next 1"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("parking level 2 done: \"CompletedParkingRides\" 1"), std::string::npos)
      << out.str();
  EXPECT_TRUE(engine.missingScenes().empty());
  EXPECT_EQ(kit->Count("RewardedVideo"), 0) << "a new player watches no video unasked";
  EXPECT_EQ(GameConstants::selectedVehicle, 0) << "the bus the garage offers";
  EXPECT_EQ(platform::PlayerPrefs::GetString("Coach"), "") << "nothing bought, nothing browsed";
}

class PrivacyRefusedTest : public StartupPathTest {
 protected:
  PrivacyRefusedTest() : StartupPathTest(false) {}
};

TEST_F(PrivacyRefusedTest, TheSplashWaitsForThePrivacyStep) {
  Enter(SceneTable::Name(SceneKind::kSplash));
  engine.RunFor(10.0f);
  EXPECT_EQ(Active(), SceneTable::Name(SceneKind::kSplash));
}

}  // namespace
}  // namespace busline
