// The game started the way the executable starts it: the app's services over a fresh data folder,
// the scene registry, and the splash or a scene entered as the garage enters it. What the splash
// sets up must outlive it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
#include "platform/ads/RemoteConfig.h"
#include "platform/app/AppServices.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/HeadlessSession.h"
#include "scenes/SceneRegistry.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "support/GameFixture.h"
#include "support/LocalHttpServer.h"

namespace busline {
namespace {

platform::AdUnitIds Ids(const AdmobAdUnits& units) {
  return {units.BannerID, units.MrecID, units.InterstitialID, units.RewardedID};
}

// The app's services and the game's session, entered at `scene` as `busline --scene` enters it.
class StartupPathTest : public ::testing::Test {
 protected:
  explicit StartupPathTest(bool privacyAccepted = true) : privacy(privacyAccepted) {
    StartServices("");
  }

  // The app's services as settings.json with `remoteConfigUrl` sets them up.
  void StartServices(const std::string& remoteConfigUrl) {
    services.reset();
    auto recording = std::make_unique<platform::RecordingAdKit>();
    recording->privacyAccepted = privacy;
    kit = recording.get();
    services.emplace(folder.path(), GameSettings::Get().remoteConfigFile, remoteConfigUrl,
                     std::move(recording));
  }

  // A configuration service on this machine that answers with `reply`, used from launch.
  void ServeConfiguration(testsupport::LocalHttpServer::Reply reply) {
    server.emplace([reply](const testsupport::LocalHttpServer::Request&) { return reply; });
    StartServices(server->Url());
  }

  void WriteConfigurationFile(const AdmobAdUnits& units) {
    std::ofstream(folder.path() / GameSettings::Get().remoteConfigFile)
        << nlohmann::json{{FetchAdmobAdUnits::AdUnitsKey, units.ToJson()}};
  }

  // From the splash to the menu, which stores and uses `units`.
  void ExpectTheMenuUses(const AdmobAdUnits& units) {
    Enter(SceneTable::Name(SceneKind::kSplash));
    AwaitTheFetch();
    ASSERT_TRUE(
        engine.RunUntil([] { return Active() == SceneTable::Name(SceneKind::kMenu); }, 60.0f));
    EXPECT_EQ(platform::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), units.ToJson());
    EXPECT_EQ(kit->unitIds(), Ids(units));
  }

  // From the splash to the menu: the game time at which the splash gave way.
  double SecondsOfTheSplash() {
    Enter(SceneTable::Name(SceneKind::kSplash));
    double splashEnded = 0.0;
    platform::EventToken loads = engine.sceneLoaded().Subscribe([&](platform::Scene& scene) {
      if (scene.name() == SceneTable::Name(SceneKind::kPreloading)) {
        splashEnded = platform::Time::preciseTime();
      }
    });
    EXPECT_TRUE(
        engine.RunUntil([] { return Active() == SceneTable::Name(SceneKind::kMenu); }, 60.0f));
    engine.sceneLoaded().Unsubscribe(loads);
    return splashEnded;
  }

  // Runs until the fetch started at launch has completed.
  void AwaitTheFetch() {
    ASSERT_TRUE(testsupport::StepUntil(
        engine, [] { return platform::RemoteConfig::Get().LastResponse().has_value(); }));
  }

  void Enter(const std::string& scene) {
    platform::HeadlessOptions options;
    options.scene = scene;
    std::ostringstream err;
    ASSERT_EQ(platform::HeadlessRunner::Enter(engine, options, game, err), 0) << err.str();
  }
  static std::string Active() { return platform::SceneManager::GetActiveScene().name(); }

  testsupport::TempFolder folder;
  bool privacy;
  std::optional<testsupport::LocalHttpServer> server;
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

AdmobAdUnits FetchedUnits() {
  AdmobAdUnits fetched(true);
  fetched.BannerID = "ca-app-pub-1111111111111111/1111111111";
  fetched.RewardedID = "ca-app-pub-4444444444444444/4444444444";
  return fetched;
}

TEST_F(StartupPathTest, TheRemoteConfigurationIsFetchedAtLaunchAndItsIdentifiersUsed) {
  const AdmobAdUnits fetched = FetchedUnits();
  WriteConfigurationFile(fetched);
  Enter(SceneTable::Name(SceneKind::kOpenWorld));
  AwaitTheFetch();
  engine.RunFor(2.0f);
  EXPECT_EQ(platform::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), fetched.ToJson());
  EXPECT_EQ(kit->unitIds(), Ids(fetched));
}

// The fetch started at launch completes before the splash that keeps the identifiers exists.
TEST_F(StartupPathTest, ANewPlayerFromTheSplashGetsTheServedIdentifiers) {
  const AdmobAdUnits fetched = FetchedUnits();
  ServeConfiguration(testsupport::LocalHttpServer::Reply::Of(
      200, nlohmann::json{{FetchAdmobAdUnits::AdUnitsKey, fetched.ToJson()}}.dump(), "\"r1\""));
  ExpectTheMenuUses(fetched);
}

TEST_F(StartupPathTest, AReturningPlayerFromTheSplashGetsTheNewIdentifiers) {
  platform::PlayerPrefs::SetString(FetchAdmobAdUnits::AdUnitsKey, AdmobAdUnits(true).ToJson());
  const AdmobAdUnits fetched = FetchedUnits();
  WriteConfigurationFile(fetched);
  ExpectTheMenuUses(fetched);
}

// The service holds the request for as long as the game runs: the splash goes on at its pace
// with the identifiers kept, and the game ends without waiting for the answer.
TEST_F(StartupPathTest, AFetchThatNeverCompletesNeverHoldsTheSplash) {
  testsupport::LocalHttpServer::Reply never;
  never.neverAnswer = true;
  ServeConfiguration(never);
  EXPECT_NEAR(SecondsOfTheSplash(), 7.0, 0.1);
  // The splash's seven seconds of game time can pass before the fetch's thread has connected.
  EXPECT_TRUE(testsupport::StepUntil(engine, [this] { return !server->Received().empty(); }));
  EXPECT_EQ(server->Received().size(), 1u);
  EXPECT_FALSE(platform::RemoteConfig::Get().LastResponse().has_value());
  EXPECT_EQ(kit->unitIds(), Ids(AdmobAdUnits(true)));
}

// A configuration file that is slow to read, here a pipe whose writer never comes, is read off
// the start-up path: the splash keeps its pace. Its writer opens and closes it at the end so that
// a reader still waiting in open() lets go.
TEST_F(StartupPathTest, AConfigurationFileThatBlocksNeverHoldsTheSplash) {
  const std::filesystem::path pipe = folder.path() / GameSettings::Get().remoteConfigFile;
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_NEAR(SecondsOfTheSplash(), 7.0, 0.1);
  EXPECT_EQ(kit->unitIds(), Ids(AdmobAdUnits(true)));
  const bool released = testsupport::StepUntil(engine, [&pipe] {
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) {
      close(writer);
    }
    return writer >= 0 || platform::RemoteConfig::Get().LastResponse().has_value();
  });
  EXPECT_TRUE(released);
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
