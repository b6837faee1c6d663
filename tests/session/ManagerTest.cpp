// The session manager's scene start, hand-over, fades, loading bar, pause and ways home, on a
// driving scene stepped headless.
#include "session/Manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/MusicBase.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleCamera.h"
#include "session/SessionFixture.h"
#include "state/GameConstants.h"
#include "state/SpawnManagerScriptableObject.h"
#include "uikit/SceneRefs.h"

namespace busline {
namespace {

using testsupport::SessionSetup;
using Strings = std::vector<std::string>;

// Tests take a setup from Career or OpenWorld, adjust it if needed and pass it to Start; changes
// to the setup after Start would come too late.
class ManagerTest : public testsupport::SessionFixture {
 protected:
  // Levels count from zero here but from one in the events: level 3 is reported as "_Level_4". The
  // level played is also the highest one unlocked.
  static SessionSetup Career(int level) {
    SessionSetup career;
    career.level = level;
    career.unlockedLevels = level;
    return career;
  }
  static SessionSetup OpenWorld(int completedRides) {
    SessionSetup world;
    world.scene = "DayScene";
    world.completedRides = completedRides;
    return world;
  }
  // Index of the first active point, or -1 when none is active. Callers that only ask whether a
  // list is in use test for 0 or more.
  int ActivePoint(const std::vector<platform::Ref<platform::GameObject>>& points) const {
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (points[i]->activeSelf()) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
};

TEST_F(ManagerTest, FirstCareerLevelWalksTheDriverToAFrozenBus) {
  Start(Career(0));

  EXPECT_TRUE(driver->activeSelf());
  EXPECT_TRUE(buses[0]->activeSelf());
  // The bus is held in place while the driver walks; the hand-over below has to lift this, or the
  // bus could never move.
  EXPECT_TRUE(HasAll(busBody().constraints, platform::RigidbodyConstraints::FreezeAll));
  EXPECT_EQ(manager->rideCycle.taskNo, 0);
  EXPECT_EQ(GameConstants::ModeNumber, 0);
  EXPECT_EQ(Events(), (std::vector<Strings>{{"CareerDayScene", "_Level_1", "Start"}}));
  EXPECT_EQ(SpawnManagerScriptableObject::Asset().fuelAmount, 150);
  EXPECT_FLOAT_EQ(manager->vehicleCamera->distance, 10.0f);  // the bus's own camera settings
  EXPECT_EQ(MusicBase::instance()->audioSource->clip->name(), "track0");

  // Called directly in place of the end of the walk. It unfreezes the bus and moves the task count
  // from 0 to 1.
  manager->ShowRidesPanelAfterDriverSit();  // the driver reached his seat
  EXPECT_EQ(busBody().constraints, platform::RigidbodyConstraints::None);
  EXPECT_EQ(manager->rideCycle.taskNo, 1);  // the walk-in was task 0
}

TEST_F(ManagerTest, LaterCareerLevelStartsWithTheDriverSeatedAtAStartPoint) {
  Start(Career(3));

  // The direct start begins at task 1, the value the first level reaches only once the driver has
  // sat down.
  EXPECT_EQ(manager->rideCycle.taskNo, 1);
  EXPECT_FALSE(driver->activeSelf());
  EXPECT_TRUE(GameConstants::GameNextRide);
  EXPECT_FALSE(Active(manager->startPointMarkers));
  const glm::vec3 at = bus().transform().position();
  // Any of the start positions is accepted, but the bus must stand on one exactly, so the
  // positions are compared without a tolerance.
  EXPECT_TRUE(std::any_of(manager->vehicleStartPosition.begin(),
                          manager->vehicleStartPosition.end(),
                          [&](const auto& start) { return start->position() == at; }));
  EXPECT_EQ(ActivePoint(highFarePoints), 3);  // the level's own pickup point
  EXPECT_TRUE(Active(manager->engineStartBtn));
  // The flag is used up by the start, so a later scene load is not taken for a fresh entry from
  // the menu.
  EXPECT_FALSE(GameConstants::GameStartFromHome);
  EXPECT_TRUE(manager->vehicleCamera->gameObject().activeSelf());
  EXPECT_TRUE(manager->diverAnim->GetBool("SitStart"));
  EXPECT_FLOAT_EQ(manager->diverAnim->GetLayerWeight(1), 1.0f);
  EXPECT_EQ(Events(), (std::vector<Strings>{{"CareerDayScene", "_Level_4", "Start"}}));
}

// One row of the start table. With walkIn set neither fare list may have an active point, so
// highFare then says nothing.
struct OpenWorldStart {
  int completedRides;
  bool walkIn;
  bool highFare;  // otherwise the low-fare list, unless walking in
};

class ManagerOpenWorldStartTest : public ManagerTest,
                                  public ::testing::WithParamInterface<OpenWorldStart> {};

// Rides completed decide the start: 0 walks the driver in, 3 offers a low-fare point, 4 a
// high-fare one. The event names the ride about to be played, so 3 completed gives "_Ride_4".
TEST_P(ManagerOpenWorldStartTest, RideCountChoosesTheStartAndTheFareList) {
  const OpenWorldStart& c = GetParam();
  Start(OpenWorld(c.completedRides));

  EXPECT_EQ(driver->activeSelf(), c.walkIn);
  EXPECT_EQ(ActivePoint(highFarePoints) >= 0, !c.walkIn && c.highFare);
  EXPECT_EQ(ActivePoint(lowFarePoints) >= 0, !c.walkIn && !c.highFare);
  EXPECT_EQ(GameConstants::ModeNumber, 1);
  EXPECT_EQ(Events().at(0),
            (Strings{"DayScene", "_Ride_" + std::to_string(c.completedRides + 1), "Start"}));
}

INSTANTIATE_TEST_SUITE_P(Rides, ManagerOpenWorldStartTest,
                         ::testing::Values(OpenWorldStart{0, true, false},
                                           OpenWorldStart{3, false, false},
                                           OpenWorldStart{4, false, true}));

TEST_F(ManagerTest, SceneEnteredWithoutTheGameFlowsRestoresTheSavedBus) {
  SpawnManagerScriptableObject& saved = SpawnManagerScriptableObject::Asset();
  saved.savedPosition = {5.0f, 0.0f, 7.0f};
  // An all-zero quaternion is no rotation: normalising it divides by zero and would spread NaN
  // into the bus's transform, so the restore must put an upright rotation in its place.
  saved.savedRotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);  // as a reset leaves it
  saved.fuelAmount = 100;
  SessionSetup restored = OpenWorld(2);
  // This flag selects the restore path; with it set, the session would choose its own start and
  // ignore the saved position.
  restored.fromHome = false;
  Start(restored);

  const platform::Transform& placed = bus().transform();
  EXPECT_EQ(placed.position(), glm::vec3(5.0f, 0.0f, 7.0f));
  // The absolute value is used because a quaternion and its negative describe the same rotation,
  // so w may be 1 or -1.
  EXPECT_NEAR(std::abs(placed.rotation().w), 1.0f, 1e-6f);  // upright, not a zero rotation
  EXPECT_TRUE(buses[0]->activeSelf());
  EXPECT_FALSE(driver->activeSelf());
  // The saved 100 must reach the tank before the saved state goes back to 150; resetting first
  // would lose it.
  EXPECT_EQ(refueling->RemainingFuelAmount(), 100);
  EXPECT_GE(ActivePoint(highFarePoints), 0);  // the rides offer follows at once
  EXPECT_EQ(saved.fuelAmount, 150);           // and the state is reset behind it

  // Half a second of stepping gives a bad rotation the chance to turn the position into NaN.
  engine.RunFor(0.5f);
  EXPECT_FALSE(std::isnan(bus().transform().position().y));
}

TEST_F(ManagerTest, HandingTheBusOverAndTakingItAway) {
  Start(Career(3));
  // Time is stopped first so that the later check shows TurnDrivingControlsOn restoring the scale
  // to 1.
  platform::Time::SetTimeScale(0.0f);

  // The hand-over has two stages. This one gives the player the bus and the engine-start button
  // but no driving controls yet; GetControlsBack, after the engine runs, swaps the button for the
  // controls and starts fuel use and the timer.
  manager->TurnDrivingControlsOn();
  EXPECT_TRUE(Active(manager->engineStartBtn));
  EXPECT_FALSE(Active(manager->drivingControls));
  EXPECT_TRUE(bus().canControl);
  EXPECT_FALSE(bus().engineRunning());
  EXPECT_FLOAT_EQ(bus().minEngineVolume, 0.3f);
  EXPECT_FLOAT_EQ(bus().maxEngineVolume, 0.35f);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);

  bus().StartEngine();  // the engine-start button
  manager->GetControlsBack();
  EXPECT_TRUE(Active(manager->drivingControls));
  EXPECT_TRUE(Active(manager->mapCamera));
  EXPECT_FALSE(Active(manager->engineStartBtn));
  EXPECT_FLOAT_EQ(busBody().drag, 0.0f);
  EXPECT_TRUE(Refueling::ConsumingFuel);
  EXPECT_TRUE(CareerModeTimer::timer);

  // Taking the bus away brakes it with drag 5 and mutes the engine by setting its maximum volume
  // to 0.
  manager->GetControlsOff();
  EXPECT_FLOAT_EQ(busBody().drag, 5.0f);
  EXPECT_FALSE(bus().canControl);
  EXPECT_FLOAT_EQ(bus().maxEngineVolume, 0.0f);
}

TEST_F(ManagerTest, EngineVolumesAreLeftAloneWithMusicOff) {
  SessionSetup quiet = Career(3);
  quiet.music = false;
  Start(quiet);
  // 0.1 and 0.2 differ from the 0.3 and 0.35 set on hand-over and from the 0 set on taking away,
  // so a write by either call would show.
  bus().minEngineVolume = 0.1f;
  bus().maxEngineVolume = 0.2f;

  manager->GetControlsOff();
  manager->TurnDrivingControlsOn();

  EXPECT_FLOAT_EQ(bus().minEngineVolume, 0.1f);
  EXPECT_FLOAT_EQ(bus().maxEngineVolume, 0.2f);
}

// Pairs a fade method with the alpha it starts from. Alpha falls by one a second, so the limit is
// also the fade's length in seconds.
struct FadeCase {
  void (Manager::*fade)(bool);
  float limit;
};

class ManagerFadeTest : public ManagerTest, public ::testing::WithParamInterface<FadeCase> {};

// The alpha starts at the limit: above 1 the screen holds black for the excess, then clears over
// a second; a limit below 1 starts part-way.
TEST_P(ManagerFadeTest, HoldsBlackForTheExcessThenClearsOverASecond) {
  Start(Career(3));
  engine.RunFor(1.0f);  // past the direct start's own fade
  const float limit = GetParam().limit;
  const platform::Ref<platform::Image> image = manager->fadeImage;

  (manager.Get()->*GetParam().fade)(true);
  EXPECT_TRUE(image->gameObject().activeSelf());
  // The running value may exceed 1, but the image's colour is capped there: 2.1 shows as 1.0,
  // while 0.85 shows as it is.
  EXPECT_FLOAT_EQ(image->color.a, std::min(limit, 1.0f));
  float elapsed = 0.0f;
  if (limit > 1.0f) {
    // Stops 0.05 s before the hold ends. For 2.1 that is after 1.05 s, when the running value is
    // 1.05 and the image still fully black.
    elapsed = limit - 1.05f;
    RunGameTime(elapsed);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  }
  // Brings the total to 0.1 s before the end, so alpha is near 0.1. For 2.1 this runs 0.95 s more;
  // for 0.85, which has no hold, 0.75 s.
  RunGameTime(limit - 0.1f - elapsed);
  EXPECT_TRUE(image->gameObject().activeSelf());
  EXPECT_GT(image->color.a, 0.0f);
  EXPECT_LT(image->color.a, 0.15f);
  // Passes the end by 0.05 s, after which the image is switched off rather than left transparent
  // over the screen.
  RunGameTime(0.15f);
  EXPECT_FALSE(image->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Fades, ManagerFadeTest,
                         ::testing::Values(FadeCase{&Manager::FadeImage, 1.25f},
                                           FadeCase{&Manager::FadeImageLong, 2.1f},
                                           FadeCase{&Manager::FadeImageShort, 0.85f}));

// The long fade would end at 2.1 s and this test reaches 2.2 s. The new fade lasts 1.25 s from its
// own start, so it is still on after 1.2 s and off after 1.35 s.
TEST_F(ManagerTest, ANewFadeReplacesTheOneRunning) {
  Start(Career(3));
  manager->FadeImageLong(true);
  RunGameTime(1.0f);

  manager->FadeImage(true);
  RunGameTime(1.2f);  // the long fade would have ended here and switched the image off

  EXPECT_TRUE(manager->fadeImage->gameObject().activeSelf());
  RunGameTime(0.15f);
  EXPECT_FALSE(manager->fadeImage->gameObject().activeSelf());
}

// A menu that takes five slices to build: the load reports 0.225, 0.45, 0.675 and 0.81 on the
// way.
platform::SceneBuild SlowMenu(platform::Scene&) {
  co_yield 0.25f;
  co_yield 0.5f;
  co_yield 0.75f;
  co_yield 0.9f;
}

TEST_F(ManagerTest, LoadingBarShowsTheProgressAndAsksForOneInterstitial) {
  // The slow menu makes intermediate progress visible. The bar divides the reported load by 0.9,
  // so 0.45 reads as 50% and 0.675 as 75%.
  platform::SceneManager::Register("Main", -1, SlowMenu);
  Start(Career(3));
  const platform::Ref<platform::Text> percent = manager->loadingPer;
  const platform::Ref<platform::Image> bar = manager->loadingBar;
  const std::string placement = "CareerDayScene_LoadingMain";

  manager->Home();
  EXPECT_TRUE(Active(manager->loading));
  // Waits for the text instead of counting frames, and gives up after ten so that a load that
  // never reaches 50% fails at the assertion below.
  for (int frame = 0; frame < 10 && percent->text != "50%"; ++frame) {
    engine.Step(kFrame);
  }
  ASSERT_EQ(percent->text, "50%");
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
  EXPECT_EQ(ads.Count("Interstitial", placement), 0);  // not above one half yet

  engine.Step(kFrame);
  EXPECT_EQ(percent->text, "75%");
  EXPECT_EQ(ads.Count("Interstitial", placement), 1);

  // Progress keeps rising past one half until the menu opens, yet the interstitial must not be
  // asked for again.
  engine.RunFor(0.2f);
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Main");
  EXPECT_EQ(ads.Count("Interstitial", placement), 1);
}

TEST_F(ManagerTest, LoadingBarSkipsItsInterstitialOnceAfterARewardVideo) {
  platform::SceneManager::Register("Main", -1, SlowMenu);
  Start(Career(3));
  // Marks a reward video as just shown. The same slow load passes one half as before, but now
  // without asking for an interstitial.
  manager->payments.rewardedShown = true;

  manager->Home();
  engine.RunFor(0.2f);

  EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Main");
  EXPECT_EQ(ads.Count("Interstitial", "CareerDayScene_LoadingMain"), 0);
}

// The parameter is the music setting, which decides whether pausing also pauses the audio.
class ManagerPauseTest : public ManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ManagerPauseTest, PauseStopsTimeAndPausesAudioOnlyWithMusicOn) {
  SessionSetup paused = Career(3);
  paused.music = GetParam();
  Start(paused);

  manager->GamePause();
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_TRUE(Active(manager->pausePanel));
  EXPECT_EQ(platform::AudioListener::pause(), GetParam());
  EXPECT_EQ(ads.Count("Interstitial", "CareerDayScene_Pause"), 1);
  const float before = platform::Time::time();
  // The engine runs on for a second while game time stands still, because a time scale of 0 makes
  // every frame add nothing.
  engine.RunFor(1.0f);
  EXPECT_EQ(platform::Time::time(), before);

  manager->GameResume();
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Active(manager->pausePanel));
  EXPECT_FALSE(platform::AudioListener::pause());
}

INSTANTIATE_TEST_SUITE_P(Music, ManagerPauseTest, ::testing::Bool());

// The fixture builds the scene's own HUD and its button table, so a press reaches the manager as
// a player's would.
TEST_F(ManagerTest, TheHudsButtonsReachTheManagerByTheirNames) {
  // The game is paused first so that the press on Resume has a visible effect to undo.
  Start(Career(3));
  manager->GamePause();
  ASSERT_TRUE(platform::Button::Press("CareerDayScene/Pause/Resume"));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(Active(manager->pausePanel));

  // The panel is opened by hand, since only its close button is under test.
  SceneRefs::SetActive(manager->watchVideoPanel, true);
  ASSERT_TRUE(platform::Button::Press("CareerDayScene/WatchVideo/Close"));
  EXPECT_FALSE(Active(manager->watchVideoPanel));
}

TEST_F(ManagerTest, HomeFromPauseClearsTheRideFlagsAndReportsLeaving) {
  // Gives the load a scene to open, so the test can check that leaving really arrives at the menu.
  RegisterEmptyScene("Main");
  // This start sets GameNextRide, so finding it false afterwards shows that leaving through the
  // pause cleared it.
  Start(Career(3));
  manager->GamePause();

  manager->HomeFromPause();
  engine.RunFor(0.2f);

  EXPECT_FALSE(GameConstants::GameNextRide);
  EXPECT_FALSE(GameConstants::GameVehicleChange);
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(platform::AudioListener::pause());
  EXPECT_EQ(Events().back(), (Strings{"CareerDayScene", "_Level_4", "Leave"}));
  EXPECT_EQ(platform::SceneManager::GetActiveScene().name(), "Main");
}

TEST_F(ManagerTest, RestartLoadsTheSameLevelAgainFromTheStart) {
  // The scene is registered again so that the restart can build it with a fresh manager, bus and
  // HUD.
  RegisterSessionScene("CareerDayScene");
  Start(Career(3));

  manager->RestartGame();
  engine.RunFor(0.2f);

  // Events run Start, Restart, Start: index 1 is the restart itself, and the last one comes from
  // the reloaded scene.
  EXPECT_EQ(Events().at(1), (Strings{"CareerDayScene", "_Level_4", "Restart"}));
  // The restart replaces the manager, so the reference is checked before use; a failed reload ends
  // the test here instead of reading through null.
  ASSERT_TRUE(manager);  // the new scene's manager
  EXPECT_EQ(manager->payments.levelNo, 3);
  EXPECT_EQ(manager->rideCycle.taskNo, 1);  // the direct start again, not the saved state
  EXPECT_EQ(Events().back(), (Strings{"CareerDayScene", "_Level_4", "Start"}));
}

TEST_F(ManagerTest, PassengerPointCallsRecordTheRespawnPointAndHideTheProps) {
  Start(Career(3));
  platform::Transform& point = highFarePoints[3]->transform();

  manager->UpdateRespawnPosition(&point);
  manager->DisableChangeVehicleProps();

  // Addresses are compared: the manager keeps the point's own transform, so a later respawn uses
  // that point and not a copied position.
  EXPECT_EQ(manager->respawnPosition.Get(), &point);
  for (const auto& prop : manager->propsChangeVehicle) {
    EXPECT_FALSE(prop->activeSelf());
  }
}
}  // namespace
}  // namespace busline
