// The garage scene "Selection" as the player meets it: built by its recipe over the stored
// progress, worked by pressing its controls by name, headless with the recording ad kit and the
// real store and physics.
#include "garage/Garage.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>

#include "garage/VehicleLockingDetail.h"
#include "menu/Main.h"
#include "platform/app/UnsavedProgressNotice.h"
#include "platform/vehicle/CarController.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "support/WriteFaults.h"
#include "world/ImpactSound.h"

namespace busline::scenetest {
namespace {

using platform::PlayerPrefs;

// The showroom's order, as assets/buses.json has it.
constexpr int kCoach = 1;        // 12000 coins or 4 videos
constexpr int kArticulated = 2;  // 20000 coins or 6 videos
// The highest index in the list, which is why the end-of-list checks use it. The indices also end
// the stored counter names used below, as in "UnlockVideoCounter3" for this bus and
// "SpeedCounter0" for the first.
constexpr int kShuttle = 3;      // 6000 coins or 3 videos

class GarageTest : public DrivingSceneFixture {
 protected:
  // Loads the garage afresh for `mode` over what is stored now and runs its start.
  Garage& EnterGarage(const std::string& mode = "DayScene") {
    GameConstants::SelectedMode = mode;
    platform::SceneManager::LoadScene(SceneTable::Name(SceneKind::kGarage));
    engine.Step(kFrame);
    engine.Step(kFrame);
    Garage* garage = engine.FindObjectOfType<Garage>();
    EXPECT_TRUE(SceneIs(SceneTable::Name(SceneKind::kGarage)) && garage);
    return *garage;
  }

  // Steps the showroom to bus `index` with its arrow, as a player does.
  static void ShowBus(int index) {
    // Steps forward only: asked for an index below the current one, the loop is skipped and the
    // check after it fails. A failed ASSERT leaves this helper, not the test that called it.
    while (Garage::vehicleIndex < index) {
      // The ASSERT also ends the loop; if the arrow could not be pressed, the index would never
      // advance.
      ASSERT_TRUE(Press("Selection/Next"));
    }
    ASSERT_EQ(Garage::vehicleIndex, index);
  }

  static bool Press(const std::string& path) { return platform::Button::Press(path); }
  // A reference that is not set counts as not shown, so a false result does not prove that the
  // object exists.
  static bool On(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  static std::string Text(const platform::Ref<platform::Text>& text) {
    return text ? text->text : "";
  }
  // Writes the store alone. The label on screen keeps its old number until the garage refreshes
  // it, so tests read the two separately.
  static void SetMoney(int coins) { PlayerPrefs::SetInt(PlayerPrefsHandler::money, coins); }

  // The coach, two speed steps for it and the shuttle's last unlock video, pressed as a player
  // presses them, from a save that holds the coins for all of it.
  static constexpr int kCoinsForEverything = 12000 + 100 + 200;
  void BuyEverything() {
    EnterGarage();
    ShowBus(kCoach);
    Press("Selection/Unlock/Buy");
    Press("Selection/Upgrades/Speed");
    Press("Selection/Upgrades/Speed");
    ShowBus(kShuttle);
    Press("Selection/Unlock/Videos");
  }
  // A save in a folder of its own, ready for BuyEverything.
  std::filesystem::path SaveReadyToBuy(int attempt) const {
    const std::filesystem::path file =
        folder.path() / ("attempt" + std::to_string(attempt)) / "prefs.db";
    platform::KeyValueStore save{file};
    save.SetInt(PlayerPrefsHandler::money, kCoinsForEverything);
    save.SetInt("UnlockVideoCounter3", 2);  // of three
    return file;
  }
  // What is wrong with a save BuyEverything left: each purchase must be there whole or not at all.
  static std::string Torn(platform::KeyValueStore& save) {
    if (!save.CheckIntegrity()) {
      return "the file is damaged";
    }
    const bool coach = save.GetString("Coach") == "true";
    const int steps = save.GetInt("SpeedCounter1");
    const int paid = (coach ? 12000 : 0) + (steps >= 1 ? 100 : 0) + (steps >= 2 ? 200 : 0);
    const int videos = save.GetInt("UnlockVideoCounter3");
    const bool shuttle = save.GetString("Shuttle") == "true";
    const std::string state = "coach " + std::to_string(coach) + ", " + std::to_string(steps) +
                              " steps, " + std::to_string(videos) + " videos, shuttle " +
                              std::to_string(shuttle) + ", " +
                              std::to_string(save.GetInt(PlayerPrefsHandler::money)) + " coins";
    if (save.GetInt(PlayerPrefsHandler::money) != kCoinsForEverything - paid) {
      return "the coins do not match what was bought: " + state;
    }
    if ((steps > 0 && !coach) || (videos != 2 && videos != 3) || (videos == 3) != shuttle) {
      return "a purchase is half there: " + state;
    }
    return {};
  }
  // Runs `child` in a process of its own on a fresh save for write 1, 2, ... in turn, and hands
  // each child's wait status and the save it left to `next`, until `next` returns false.
  void AtEachWrite(
      const std::function<int(int write, const std::filesystem::path& file)>& child,
      const std::function<bool(int write, int status, platform::KeyValueStore& save)>& next) {
    for (int write = 1;; ++write) {
      const std::filesystem::path file = SaveReadyToBuy(write);
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        _exit(child(write, file));
      }
      int status = 0;
      ASSERT_EQ(waitpid(pid, &status, 0), pid);
      platform::KeyValueStore save{file};
      if (!next(write, status, save)) {
        return;
      }
    }
  }
  static bool BoughtEverything(platform::KeyValueStore& save) {
    return Torn(save).empty() && save.GetInt(PlayerPrefsHandler::money) == 0 &&
           save.GetInt("SpeedCounter1") == 2 && save.GetString("Shuttle") == "true";
  }
};

TEST_F(GarageTest, TheFirstBusIsOwnedAndTheOthersAreOfferedWithTheirPricesAndVideos) {
  Garage& garage = EnterGarage();
  EXPECT_EQ(garage.sceneName, "DayScene");
  EXPECT_EQ(Garage::vehicleIndex, 0);
  EXPECT_TRUE(garage.play->gameObject().activeInHierarchy());
  EXPECT_FALSE(On(garage.unlockPanelForVideos));
  EXPECT_FALSE(On(garage.prev)) << "the list starts at its first bus";
  EXPECT_EQ(PlayerPrefs::GetString("CityBus"), "true");
  EXPECT_EQ(Text(garage.currency), "250");
  EXPECT_EQ(Text(garage.busName), "City Bus");

  ShowBus(kCoach);
  EXPECT_EQ(PlayerPrefs::GetString("Coach"), "false") << "written on first display";
  EXPECT_EQ(Text(garage.priceText), "12,000");
  EXPECT_EQ(Text(garage.unlockVideoCountText), "0 / 4");
  EXPECT_FALSE(garage.play->gameObject().activeInHierarchy());
  EXPECT_TRUE(On(garage.unlockPanelForVideos));
  EXPECT_FALSE(garage.speedUpgradeButton->interactable) << "no upgrades for a bus not owned";
  EXPECT_EQ(GameConstants::selectedVehicle, 0) << "the last owned bus shown stays chosen";
  EXPECT_TRUE(On(garage.prev));

  ShowBus(kShuttle);
  EXPECT_FALSE(On(garage.next)) << "the list ends at its last bus";
  garage.NextVehicle();
  EXPECT_EQ(Garage::vehicleIndex, kShuttle) << "a step past the end changes nothing";
  ASSERT_TRUE(Press("Selection/Prev"));
  EXPECT_EQ(Garage::vehicleIndex, kArticulated);
  EXPECT_TRUE(On(garage.next));

  // Leaving and coming back starts again at the first bus.
  EnterGarage();
  EXPECT_EQ(Garage::vehicleIndex, 0);
}

TEST_F(GarageTest, ABusIsBoughtWithTheExactBalanceAndOneCoinShortOffersCoinsForAVideo) {
  SetMoney(5999);
  Garage& garage = EnterGarage();
  ShowBus(kShuttle);
  ASSERT_TRUE(Press("Selection/Unlock/Buy"));
  EXPECT_TRUE(On(garage.watchVideoPanel));
  EXPECT_EQ(PlayerPrefs::GetString("Shuttle"), "false");
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 5999);

  ASSERT_TRUE(Press("Selection/WatchVideoPanel/Yes"));
  EXPECT_EQ(ads.Count("RewardedVideo", "_Selection_Coins"), 1);
  EXPECT_FALSE(On(garage.watchVideoPanel));
  EXPECT_EQ(Text(garage.currency), "6,999");

  SetMoney(6000);
  ASSERT_TRUE(Press("Selection/Unlock/Buy"));
  EXPECT_EQ(PlayerPrefs::GetString("Shuttle"), "true");
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 0);
  EXPECT_EQ(Text(garage.currency), "0");
  EXPECT_TRUE(garage.play->gameObject().activeInHierarchy());
  EXPECT_EQ(GameConstants::selectedVehicle, kShuttle);

  // Owned for good: shown again in a later visit, it needs no buying.
  EnterGarage();
  ShowBus(kShuttle);
  EXPECT_FALSE(On(engine.FindObjectOfType<Garage>()->unlockPanelForVideos));
}

TEST_F(GarageTest, VideosUnlockABusAtTheirCountAndACounterPastItUnlocksToo) {
  Garage& garage = EnterGarage();
  ShowBus(kShuttle);
  ASSERT_TRUE(Press("Selection/Unlock/Videos"));
  EXPECT_EQ(Text(garage.unlockVideoCountText), "1 / 3");
  ASSERT_TRUE(Press("Selection/Unlock/Videos"));
  EXPECT_EQ(Text(garage.unlockVideoCountText), "2 / 3");
  EXPECT_EQ(PlayerPrefs::GetString("Shuttle"), "false");
  // The press still succeeds and the video is still requested; only the reward is withheld. That
  // is why four requests are counted below for a bus that needs three videos.
  ads.watchVideosToEnd = false;
  ASSERT_TRUE(Press("Selection/Unlock/Videos"));
  EXPECT_EQ(Stored("UnlockVideoCounter3"), 2) << "a video closed early counts nothing";
  ads.watchVideosToEnd = true;
  ASSERT_TRUE(Press("Selection/Unlock/Videos"));
  EXPECT_EQ(PlayerPrefs::GetString("Shuttle"), "true");
  EXPECT_TRUE(garage.play->gameObject().activeInHierarchy());
  EXPECT_EQ(ads.Count("RewardedVideo", "_UnlockCar_Video_Count"), 4);

  PlayerPrefs::SetInt("UnlockVideoCounter2", 7);  // past the six the bus asks for
  ASSERT_TRUE(Press("Selection/Prev"));
  ASSERT_EQ(Garage::vehicleIndex, kArticulated);
  // The counter goes from 7 to 8 against a goal of 6. The unlock must therefore test for "at
  // least" the goal; a test for equality would leave this bus locked however many videos followed.
  ASSERT_TRUE(Press("Selection/Unlock/Videos"));
  EXPECT_EQ(Text(garage.unlockVideoCountText), "8 / 6");
  EXPECT_EQ(PlayerPrefs::GetString("Articulated"), "true");
}

TEST_F(GarageTest, UpgradesCostOneHundredMoreEachStepAndStopAtMax) {
  Garage& garage = EnterGarage();
  EXPECT_EQ(Text(garage.speedUpgradeText), "0 / 5");
  EXPECT_EQ(Text(garage.gripUpgradePrice), "100");
  EXPECT_TRUE(garage.handlingUpgradeButton->interactable);

  SetMoney(300);
  // With two steps bought the third costs 100 + 2 * 100 = 300, the whole balance. The next price
  // shown is then 400.
  PlayerPrefs::SetInt("SpeedCounter0", 2);
  ASSERT_TRUE(Press("Selection/Upgrades/Speed"));
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 0);
  EXPECT_EQ(Stored("SpeedCounter0"), 3);
  EXPECT_EQ(Text(garage.speedUpgradeText), "3 / 5");
  EXPECT_EQ(Text(garage.speedUpgradePrice), "400");
  EXPECT_EQ(Text(garage.currency), "0");

  ASSERT_TRUE(Press("Selection/Upgrades/Speed"));
  EXPECT_TRUE(On(garage.watchVideoPanel)) << "400 coins short";
  EXPECT_EQ(Stored("SpeedCounter0"), 3);
  ASSERT_TRUE(Press("Selection/WatchVideoPanel/No"));

  SetMoney(10000);
  garage.UpgradeSpec("HANDLING");
  EXPECT_EQ(Stored("HandlingCounter0"), 1) << "capitals buy the same step";

  PlayerPrefs::SetInt("BrakeCounter0", 5);
  // The counter was written straight to the store, so the labels and buttons have to be refreshed
  // by hand.
  garage.UpgradeVehicleSpecs();
  EXPECT_EQ(Text(garage.brakeUpgradeText), "MAX");
  EXPECT_FALSE(garage.brakeUpgradeButton->interactable);
  EXPECT_FALSE(garage.brakeUpgradePrice->transform().parent()->gameObject().activeSelf())
      << "the price badge goes";
  // Called directly because the button is disabled by now; the limit must hold in the method as
  // well. The balance below is down only by the 100 of the first handling step.
  garage.UpgradeSpec("breaks");
  EXPECT_EQ(Stored("BrakeCounter0"), 5) << "no sixth step";
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 10000 - 100);
}

// City bus: speed 45 of 75 in steps of 6, brakes 50 of 80 in steps of 6.
TEST_F(GarageTest, BarsEaseToTheBoughtValuesNeverPastTheirMaximumAndPreviewTheNextStep) {
  PlayerPrefs::SetInt("SpeedCounter0", 2);
  PlayerPrefs::SetInt("BrakeCounter0", 5);
  Garage& garage = EnterGarage();
  // Two bought steps give 45 + 2 * 6 = 57, and the preview adds one more for 63, shown as 0.63 of
  // a bar that stands for 100.
  EXPECT_FLOAT_EQ(garage.speedNextFill->fillAmount(), (45 + 12 + 6) / 100.0f);
  for (int refresh = 0; refresh < 10; ++refresh) {
    // If each refresh added the two steps again, 57 would grow to 69 and then stick at the limit
    // of 75.
    garage.UpdateSpecsValues();  // refreshing again adds nothing
  }
  const VehicleUpgradeData& record = garage.upgradeSystem._UpgradeData[0];
  EXPECT_FLOAT_EQ(record.speed, 57.0f);
  EXPECT_FLOAT_EQ(record.breaks, 80.0f) << "five steps of 6 from 50 stop at 80";
  EXPECT_FLOAT_EQ(garage.breakNextFill->fillAmount(), 0.8f) << "at its maximum: the value itself";
  // The preview bars were right at once, but the value bars ease over frames, so they get time to
  // settle and are compared with a tolerance.
  engine.RunFor(5.0f, kFrame);
  EXPECT_NEAR(garage.speedFill->fillAmount(), 0.57f, 0.01f);
  EXPECT_NEAR(garage.breakFill->fillAmount(), 0.80f, 0.01f);
  EXPECT_NEAR(garage.durabiltyFill->fillAmount(), 0.60f, 0.01f);

  // A step bought at the maximum leaves it there.
  VehicleUpgradeData full = record;
  // Runs on a copy, so the garage's own record is not changed by the extra step.
  full.BreaksUpgrade();
  EXPECT_FLOAT_EQ(full.breaks, 80.0f);
}

TEST_F(GarageTest, TheLandingIsHeardOncePerBusShownAndNotWithTheMusicOff) {
  // The flag is static and may still be set from earlier, which would let the first check pass
  // without a landing.
  ImpactSound::Landed = false;
  EnterGarage();
  engine.RunFor(1.5f, kFrame);
  EXPECT_TRUE(ImpactSound::Landed) << "the first bus dropped onto the turntable";
  ShowBus(kCoach);
  // Checked before a frame is run: showing another bus clears the flag, so the next true can only
  // come from the new bus.
  EXPECT_FALSE(ImpactSound::Landed);
  engine.RunFor(1.5f, kFrame);
  EXPECT_TRUE(ImpactSound::Landed);

  GameConstants::Music = false;
  ASSERT_TRUE(Press("Selection/Prev"));
  engine.RunFor(1.5f, kFrame);
  EXPECT_FALSE(ImpactSound::Landed);
}

TEST_F(GarageTest, PlayLoadsTheChosenModeWithTheChosenBusAndBackOpensTheModes) {
  PlayerPrefs::SetString("Shuttle", "true");
  Garage& garage = EnterGarage("DayScene");
  ShowBus(kShuttle);
  ASSERT_TRUE(Press("Selection/Play"));
  EXPECT_TRUE(On(garage.loading));
  ASSERT_TRUE(RunUntil([&] { return SceneIs("DayScene") && Manager::Instance; }, 5.0f));
  EXPECT_EQ(GameConstants::selectedVehicle, kShuttle);
  EXPECT_TRUE(GameConstants::GameStartFromHome);
  EXPECT_EQ(ads.Count("Interstitial", "_Selection_Loading"), 1);
  engine.Step(kFrame);
  EXPECT_EQ(Manager::Instance->vehicleController->gameObject().name, "Bus3Shuttle");

  EnterGarage();
  ASSERT_TRUE(Press("Selection/Back"));
  ASSERT_TRUE(RunUntil(
      [&] {
        return SceneIs(SceneTable::Name(SceneKind::kMenu)) && engine.FindObjectOfType<Main>();
      },
      5.0f));
  engine.Step(kFrame);
  const Main* menu = engine.FindObjectOfType<Main>();
  EXPECT_TRUE(On(menu->modesMenu)) << "the way back opens the modes";
  EXPECT_FALSE(On(menu->mainMenu));
}

// Step counts set by hand outside 0 to 5 are read into it, so the prices stay those of real steps
// and none is negative; a count at the largest int is not overflowed by one more video.
TEST_F(GarageTest, StoredCountsOutOfRangeNeitherPayThePlayerNorOverflow) {
  struct Case {
    int storedSteps;
    int presses;
    int coinsLeft;  // of 1000
    int stepsAfter;
  };
  const Case cases[] = {
      {-5, 3, 1000 - 100 - 200 - 300, 3},
      {-21474837, 1, 900, 1},
      {INT_MAX, 1, 1000, INT_MAX},  // read as five: nothing more to buy, nothing written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedSteps);
    PlayerPrefs::SetInt("SpeedCounter0", c.storedSteps);
    SetMoney(1000);
    Garage& garage = EnterGarage();
    for (int press = 0; press < c.presses; ++press) {
      garage.UpgradeSpec("speed");
    }
    EXPECT_EQ(Stored(PlayerPrefsHandler::money), c.coinsLeft);
    EXPECT_EQ(Stored("SpeedCounter0"), c.stepsAfter);
  }

  PlayerPrefs::SetInt("UnlockVideoCounter1", INT_MAX);
  Garage& garage = EnterGarage();
  ShowBus(kCoach);
  ASSERT_TRUE(Press("Selection/Unlock/Videos"));
  EXPECT_EQ(Stored("UnlockVideoCounter1"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetString("Coach"), "true");
  EXPECT_EQ(Text(garage.unlockVideoCountText), "2,147,483,647 / 4");
}

// A kill at every write the store makes from the garage's start on, each in a run of its own:
// every purchase is found whole or not at all.
TEST_F(GarageTest, AKillAtAnyWriteLeavesEveryPurchaseWholeOrUndone) {
  int positions = 0;
  AtEachWrite(
      [&](int write, const std::filesystem::path& file) {
        const testsupport::WriteFaults faults{testsupport::WriteFaults::Fault::Kill, write};
        platform::KeyValueStore save{file};
        PlayerPrefs::Install(&save);
        BuyEverything();
        return BoughtEverything(save) ? 0 : 1;
      },
      [&](int write, int status, platform::KeyValueStore& save) {
        if (WIFEXITED(status)) {
          EXPECT_EQ(WEXITSTATUS(status), 0) << "a run past the last write buys everything";
          EXPECT_TRUE(BoughtEverything(save)) << Torn(save);
          return false;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "write " << write;
        ++positions;
        const std::string torn = Torn(save);
        EXPECT_TRUE(torn.empty()) << "killed at write " << write << ": " << torn;
        return !HasFailure();
      });
  RecordProperty("writePositions", positions);
  EXPECT_GE(positions, 4) << "a purchase, two steps and a video are at least one commit each";
}

// The disk fills at each write in turn: the garage goes on showing every purchase, tells the
// player the progress will not be saved, and once there is room again the way back to the menu
// writes all of it to the file.
TEST_F(GarageTest, ADiskThatFillsAtAnyWriteKeepsEveryPurchaseAndWritesItOnceThereIsRoom) {
  enum Outcome { kWrittenBack = 0, kShownWrong = 1, kNoFaultMet = 2, kNotWrittenBack = 3 };
  int positions = 0;
  AtEachWrite(
      [&](int write, const std::filesystem::path& file) {
        platform::KeyValueStore save{file};
        PlayerPrefs::Install(&save);
        engine.EmplaceModule<platform::UnsavedProgressNotice>(engine, save);
        testsupport::WriteFaults faults{testsupport::WriteFaults::Fault::DiskFull, write};
        BuyEverything();
        const Garage* garage = engine.FindObjectOfType<Garage>();
        const bool shown = garage && Text(garage->currency) == "0" &&
                           Text(garage->unlockVideoCountText) == "3 / 3" &&
                           BoughtEverything(save) &&
                           ads.Count("LongToast", platform::UnsavedProgressNotice::kNotice) ==
                               (save.IsPersistent() ? 0 : 1);
        if (faults.Count() < write) {
          return kNoFaultMet;
        }
        faults.Clear();
        Press("Selection/Back");
        RunUntil([&] { return SceneIs(SceneTable::Name(SceneKind::kMenu)); }, 5.0f);
        return !shown ? kShownWrong : save.IsPersistent() ? kWrittenBack : kNotWrittenBack;
      },
      [&](int write, int status, platform::KeyValueStore& save) {
        EXPECT_TRUE(WIFEXITED(status)) << "write " << write;
        if (!WIFEXITED(status) || WEXITSTATUS(status) == kNoFaultMet) {
          return false;
        }
        ++positions;
        EXPECT_EQ(WEXITSTATUS(status), kWrittenBack) << "the disk filled at write " << write;
        EXPECT_TRUE(BoughtEverything(save))
            << "the disk filled at write " << write << ": " << Torn(save);
        return !HasFailure();
      });
  EXPECT_GE(positions, 4);
}

}  // namespace
}  // namespace busline::scenetest
