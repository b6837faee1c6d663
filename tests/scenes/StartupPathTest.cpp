// The game started the way the executable starts it: the app's services over a fresh data folder,
// the scene registry, and a scene entered as the garage enters it. What the start-up scene sets
// up must outlive that scene.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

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

TEST(StartupPathTest, TheAdUnitLoaderOutlivesTheStartSceneAndConfiguresTheKit) {
  testsupport::TempFolder folder;
  auto kit = std::make_unique<platform::RecordingAdKit>();
  platform::AdKit* installed = kit.get();
  platform::AppServices services(folder.path(), GameSettings::Get().remoteConfigFile,
                                 std::move(kit));
  std::ostringstream out;
  HeadlessSession session(out);
  const platform::HeadlessGame game{SceneRegistry::RegisterAll,
                                    [&session](const platform::HeadlessOptions& run) {
                                      return session.Enter({run.scene, 0, 0, false, std::nullopt});
                                    },
                                    [&session] { return session.completedRides(); }};
  platform::HeadlessOptions options;
  options.scene = DayScene::kName;
  platform::Engine engine;
  std::ostringstream err;
  ASSERT_EQ(platform::HeadlessRunner::Enter(engine, options, game, err), 0) << err.str();

  engine.RunFor(2.0f);

  ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), DayScene::kName);
  EXPECT_NE(engine.FindObjectOfType<FetchAdmobAdUnits>(), nullptr);
  const AdmobAdUnits defaults(true);
  EXPECT_EQ(platform::PlayerPrefs::GetString(FetchAdmobAdUnits::AdUnitsKey), defaults.ToJson());
  const platform::AdUnitIds expected{defaults.BannerID, defaults.MrecID, defaults.InterstitialID,
                                     defaults.RewardedID};
  EXPECT_EQ(installed->unitIds(), expected);
}

}  // namespace
}  // namespace busline
