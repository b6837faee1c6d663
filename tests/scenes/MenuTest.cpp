// The menu scene "Main" as the player meets it: built by its recipe over the stored progress,
// worked by pressing its controls by name, headless with the recording ad kit.
#include "menu/Main.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/MusicBase.h"
#include "audio/SoundBase.h"
#include "platform/app/GraphicsChoice.h"
#include "platform/app/GraphicsFile.h"
#include "platform/core/GraphicsQuality.h"
#include "platform/core/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonNavigator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/GameConstants.h"
#include "state/GameSettings.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "support/Catalogues.h"

namespace busline::scenetest {
namespace {

using platform::PlayerPrefs;
using Words = std::vector<std::string>;
using Preset = platform::GraphicsQuality::Preset;

// Drives the menu scene from outside: a test stores progress or sets a flag, has the scene loaded
// over it, presses buttons by path or sends keys, and then reads panels, texts and the calls the
// ad kit recorded. What is stored has to be in place before EnterMenu, because the menu takes its
// state from it while it starts. Switching panels goes through a timed bar, so a test waits for
// the bar to close before pressing anything on the next panel. A Main belongs to one load of the
// scene, so after another load it has to be fetched again. The preferences, the GameConstants
// flags and the ad counts carry on from one load to the next within a test.
class MenuTest : public DrivingSceneFixture {
 protected:
  // Loads the menu afresh over what is stored now and runs its start.
  Main& EnterMenu() {
    platform::SceneManager::LoadScene(SceneTable::Name(SceneKind::kMenu));
    // Two frames pass before Main is looked up, the same wait the language test gives the menu
    // when it is built again.
    engine.Step(kFrame);
    engine.Step(kFrame);
    Main* menu = engine.FindObjectOfType<Main>();
    EXPECT_TRUE(SceneIs(SceneTable::Name(SceneKind::kMenu)) && menu);
    return *menu;
  }

  // True only if the object and every parent above it are active, so a panel inside a hidden one
  // counts as off. An empty reference counts as off too.
  static bool On(const platform::Ref<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
  }
  // Set to show, on a panel that may be hidden itself.
  static bool Set(const platform::Ref<platform::GameObject>& object) {
    // Reads the object's own flag and ignores its parents, which lets the marks in the career list
    // be checked while the list is closed.
    return object && object->activeSelf();
  }
  static bool Shows(const platform::Ref<platform::Image>& marker) {
    return marker && marker->gameObject().activeSelf();
  }
  static bool Press(const std::string& path) { return platform::Button::Press(path); }
  // The text of the label called "Message" under `object`, however deep.
  static std::string MessageOf(const platform::GameObject& object) {
    // Searches depth first, testing each child before what lies under it. A "Message" with an
    // empty text looks the same as none at all, so the search then goes on to the next sibling.
    for (platform::Transform* child : object.transform().Children()) {
      const platform::GameObject& part = child->gameObject();
      const auto* text = part.GetComponent<platform::Text>();
      if (part.name == "Message" && text) {
        return text->text;
      }
      if (std::string found = MessageOf(part); !found.empty()) {
        return found;
      }
    }
    return {};
  }

  // Holds the key for one whole frame and leaves it up for another, so that a second call with the
  // same key is a new press and not a longer hold.
  void PressKey(platform::KeyCode key) {
    platform::Input::SetKey(key, true);
    engine.Step(kFrame);
    platform::Input::SetKey(key, false);
    engine.Step(kFrame);
  }

  // Steps while `shown` is on screen; the frames it stayed.
  int RunWhileShown(const platform::Ref<platform::GameObject>& shown) {
    // Gives 0 if the panel was not on screen to begin with. The cap of 600 frames keeps a bar that
    // never closes from hanging the test; the caller's next check on the following panel then
    // fails instead.
    int frames = 0;
    while (On(shown) && frames < 600) {
      engine.Step(kFrame);
      ++frames;
    }
    return frames;
  }

  // Reads the first `count` status labels in list order; `count` must not exceed the number of
  // levels.
  static Words Statuses(const Main& menu, std::size_t count) {
    Words words;
    for (std::size_t i = 0; i < count; ++i) {
      words.push_back(menu.careerLevelsStatus[i]->text);
    }
    return words;
  }

  // Whether level `index` sits at the centre of the list's view, where the list snaps it.
  static bool Centred(const Main& menu, std::size_t index) {
    // The layout is brought up to date first, since the positions compared below depend on where
    // the list has scrolled.
    platform::Canvas::ForceUpdateCanvases();
    const auto centre = [](platform::GameObject& object) {
      return platform::RectTransform::Of(object).worldRect().center().x;
    };
    // Only the horizontal centres are compared, as the list runs sideways; half a unit leaves room
    // for rounding.
    return std::abs(centre(*menu.careerLevels[index]) -
                    centre(menu.cM_ScrollerRect->gameObject())) < 0.5f;
  }

  // Walks the keyboard's focus along the list to level `index` (the list scrolls with it) and
  // presses it; whether it got there.
  bool PlayLevelByKeys(const Main& menu, std::size_t index) {
    // The navigator sits on the parent of the main panel, and so looks after the focus of all the
    // panels beside it as well.
    const auto* navigator =
        menu.mainMenu->transform().parent()->gameObject().GetComponent<platform::ButtonNavigator>();
    const platform::GameObject* level = menu.careerLevels[index].Get();
    // Having no focus counts as not there yet, so the first Right may only bring the focus up. 60
    // steps are enough to cross all 51 buttons. The walk goes right only, so a test that plays two
    // levels takes the lower one first.
    for (int step = 0;
         step < 60 && (!navigator->focused() || &navigator->focused()->gameObject() != level);
         ++step) {
      PressKey(platform::KeyCode::RightArrow);
    }
    // The loop also ends when its steps run out, so the focus is checked again before Return could
    // press some other button.
    if (!navigator->focused() || &navigator->focused()->gameObject() != level) {
      return false;
    }
    PressKey(platform::KeyCode::Return);
    // True says that Return was pressed on the level, not that the level started: on a locked one
    // the press asks for a video.
    return true;
  }

  // The career list, reached as a player reaches it.
  void OpenCareer(const Main& menu) {
    // A failed ASSERT_ leaves only this helper, not the test that called it. The modes can be
    // pressed only once the bar that follows Play has closed.
    ASSERT_TRUE(Press("Main/mainMenu/Play"));
    RunWhileShown(menu.loadingAdPanel);
    ASSERT_TRUE(Press("Main/modesMenu/Career"));
    ASSERT_TRUE(On(menu.careerModeLevels));
  }
};

TEST_F(MenuTest, AFreshInstallOffersTheFirstLevelOnlyAndCoversEveryOtherMode) {
  // Nothing is stored beforehand, so the values below are the menu's defaults.
  const Main& menu = EnterMenu();

  ASSERT_EQ(menu.careerLevels.size(), 51u) << "more buttons than the 50 levels play unlocks";
  EXPECT_EQ(Statuses(menu, 3), (Words{"Unlocked", "Locked", "Locked"}));
  EXPECT_TRUE(Shows(menu.careerLevelSelected[0]));
  // With no level finished, level 0 is the next one: it alone carries the selected background, and
  // every other level carries the locked one.
  for (std::size_t i = 0; i < menu.careerLevels.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(menu.careerLevelsStatus[i]->text, "Played");
    EXPECT_EQ(Set(menu.careerLevelsSelectedBG[i]), i == 0);
    EXPECT_EQ(Set(menu.careerLevelsLockedBG[i]), i != 0);
  }
  EXPECT_TRUE(Centred(menu, 0));
  // The covers are read by their own flag, because the modes panel they lie on is still closed
  // here.
  for (const auto& cover :
       {menu.parkingLockPanel, menu.openWorldLockPanel, menu.freeModeLockPanel}) {
    EXPECT_TRUE(cover->activeSelf());
  }
  // A mode that is still locked is not announced as new.
  for (const auto& fresh : {menu.parkingNewIcon, menu.openWorldNewIcon, menu.freeModeNewIcon,
                            menu.parkingUnlockParticle}) {
    EXPECT_FALSE(fresh->activeSelf());
  }
  EXPECT_EQ(menu.unlockVideoCount->text, "0/2");
  EXPECT_TRUE(menu.nightModeLockBtn->activeSelf());
  EXPECT_EQ(menu.currency->text, "250") << "the wallet's first coins";
  EXPECT_TRUE(On(menu.mainMenu));
  EXPECT_FALSE(On(menu.modesMenu));
  EXPECT_FALSE(GameConstants::AllModesUnlock);
  EXPECT_EQ(ads.Count("Banner"), 1);
  EXPECT_EQ(menu.RateUs, GameSettings::Get().rateUsLink);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // link begins with https.
  EXPECT_EQ(menu.MoreGamesLink.rfind("https://", 0), 0u);
}

TEST_F(MenuTest, ALockedModeNamesItselfAndATapOnItSaysWhatUnlocksIt) {
  const Main& menu = EnterMenu();
  ASSERT_TRUE(Press("Main/mainMenu/Play"));
  RunWhileShown(menu.loadingAdPanel);
  // The three texts form a chain: the career opens parking, parking opens the open world, and a
  // ride there opens the free mode.
  const struct {
    const char* cover;
    const char* name;
    const char* unlocking;
  } locks[] = {
      {"ParkingLock", "Parking", "Parking opens once you finish career level 1"},
      {"OpenWorldLock", "Open world",
       "The open world opens once you park a bus in the parking mode"},
      {"FreeModeLock", "Free mode", "Free mode opens once you complete a ride in the open world"},
  };
  for (const auto& lock : locks) {
    SCOPED_TRACE(lock.cover);
    const std::string path = std::string("Main/modesMenu/") + lock.cover;
    const platform::Button* cover = platform::Button::Find(path);
    ASSERT_TRUE(cover);
    // The lookup returns the first text it meets under the cover, so the mode's name has to come
    // before any other words there.
    EXPECT_EQ(cover->gameObject().GetComponentInChildren<platform::Text>()->text, lock.name)
        << "the first words on the cover";
    ASSERT_TRUE(Press(path));
    // The toasts pile up over the loop, so the last one is the answer to this press.
    EXPECT_EQ(ads.Of("LongToast").back().text, lock.unlocking);
  }
  // A frame passes so that a panel switch or a load started by the taps would show before the
  // checks.
  engine.Step(kFrame);
  EXPECT_TRUE(On(menu.modesMenu)) << "nothing else happens";
  EXPECT_FALSE(On(menu.loading));
}

// CM_Levels = 3 with level 7 unlocked by a video: 0 to 2 played, 3 next, 7 open, 4 to 6 locked;
// level 7 is then played as the player plays it, through the garage.
TEST_F(MenuTest, StoredLevelsShowTheirStateAndAVideoUnlockedLevelCanBePlayed) {
  PlayerPrefs::SetInt(PlayerPrefsHandler::CM_Levels, 3);
  PlayerPrefs::SetInt("CM_Levels7", 1);
  Main& menu = EnterMenu();

  EXPECT_EQ(Statuses(menu, 9), (Words{"Played", "Played", "Played", "Unlocked", "Locked", "Locked",
                                      "Locked", "Unlocked", "Locked"}));
  EXPECT_EQ(menu.careerLevelsStatus[2]->color, glm::vec4(0, 0, 0, 1));
  EXPECT_TRUE(Shows(menu.careerLevelSelected[3]));
  EXPECT_FALSE(Shows(menu.careerLevelSelected[7]));
  EXPECT_TRUE(Centred(menu, 3)) << "the next level is scrolled into view";
  // Three finished career levels are enough to open parking, and with no parking ride stored it is
  // still marked as new.
  EXPECT_FALSE(menu.parkingLockPanel->activeSelf());
  EXPECT_TRUE(menu.parkingNewIcon->activeSelf() && menu.parkingUnlockParticle->activeSelf())
      << "highlighted while no parking level was completed";

  OpenCareer(menu);
  EXPECT_EQ(GameConstants::SelectedMode, "CareerDayScene");
  ASSERT_TRUE(PlayLevelByKeys(menu, 7));
  EXPECT_EQ(menu.careerLevelsStatus[7]->text, "Selected");
  EXPECT_TRUE(On(menu.loading));
  EXPECT_FALSE(Set(menu.careerLevelsSelectedBG[3])) << "only the chosen level stays marked";
  // The load replaces the menu scene, so `menu` must not be read from here on. Waiting for the
  // button as well as the scene name makes sure that Play can be pressed.
  ASSERT_TRUE(RunUntil([] { return SceneIs("Selection") && Shown("Selection/Play"); }, 10.0f));
  engine.Step(kFrame);
  ASSERT_TRUE(Press("Selection/Play"));
  // The scene's name alone is not enough: Manager::Instance is read just below and has to exist by
  // then.
  ASSERT_TRUE(RunUntil([] { return SceneIs("CareerDayScene") && Manager::Instance; }, 10.0f));
  engine.Step(kFrame);
  // Levels count from 0 here too, so the button at index 7 arrives as levelNo 7.
  EXPECT_EQ(Manager::Instance->payments.levelNo, 7);
  // One interstitial belongs to the bar between the main panel and the modes, the other to the bar
  // that loads the garage.
  EXPECT_EQ(ads.Count("Interstitial", "_Modes"), 1);
  EXPECT_EQ(ads.Count("Interstitial", "_Menu_Loading"), 1);
  EXPECT_EQ(ads.Count("HideBanner"), 1) << "the session's screens have no room for it";
}

TEST_F(MenuTest, ALockedLevelAsksForItsVideoAndOpensWithoutStarting) {
  Main& menu = EnterMenu();
  OpenCareer(menu);

  // Index 9 is the tenth level: the ad placement counts from 1 and says 10, while the stored key
  // counts from 0 and says 9.
  ASSERT_TRUE(PlayLevelByKeys(menu, 9));
  EXPECT_EQ(ads.Count("RewardedVideo", "_Career_10_Unlock"), 1);
  EXPECT_EQ(menu.careerLevelsStatus[9]->text, "Unlocked");
  EXPECT_EQ(PlayerPrefs::GetInt("CM_Levels9"), 1);
  EXPECT_FALSE(On(menu.loading)) << "tapped again, it starts";
  // The loading bar takes one second, so two seconds would be enough for a level started by
  // mistake to leave the menu.
  engine.RunFor(2.0f, kFrame);
  EXPECT_TRUE(SceneIs(SceneTable::Name(SceneKind::kMenu)));

  // From here a video is closed before its end and brings no reward, so level 11 stays locked and
  // no key is written for it.
  ads.watchVideosToEnd = false;
  ASSERT_TRUE(PlayLevelByKeys(menu, 11));
  EXPECT_EQ(menu.careerLevelsStatus[11]->text, "Locked");
  EXPECT_FALSE(PlayerPrefs::HasKey("CM_Levels11"));

  // A reward that arrives for another mode unlocks nothing.
  GameConstants::SelectedMode = "DayScene";
  // The level is set and the reward handler called directly, so only the selected mode stands
  // between level 4 and its key.
  menu.levelNoToUnlock = 4;
  menu.UnlockLevel();
  EXPECT_FALSE(PlayerPrefs::HasKey("CM_Levels4"));
}

TEST_F(MenuTest, ModesUnlockAtTheirCountsAndShowWhatIsNew) {
  // Each mode looks at its own count. In the third row one career level opens parking, and one
  // parking ride both ends its "new" mark and opens the open world as new. In the last row a
  // single ride opens the free mode although the two before it are locked. The free mode is new at
  // one ride and no longer at two.
  const struct {
    int careerLevels, parkingRides, rides;
    bool parking, parkingNew, openWorld, openWorldNew, freeMode, freeModeNew;
  } cases[] = {
      {0, 0, 0, false, false, false, false, false, false},
      {1, 0, 0, true, true, false, false, false, false},
      {1, 1, 0, true, false, true, true, false, false},
      {1, 1, 1, true, false, true, false, true, true},
      {4, 3, 2, true, false, true, false, true, false},
      {0, 0, 1, false, false, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "CM_Levels " << c.careerLevels << ", parking "
                                    << c.parkingRides << ", rides " << c.rides);
    // All three counts are written on every pass, because those of the row before are still
    // stored.
    PlayerPrefs::SetInt(PlayerPrefsHandler::CM_Levels, c.careerLevels);
    PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedParkingRides, c.parkingRides);
    PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, c.rides);
    // The flag is static and outlives the menu. It is cleared so that a true value can only come
    // from the menu built for this row.
    GameConstants::AllModesUnlock = false;
    const Main& menu = EnterMenu();
    EXPECT_EQ(!menu.parkingLockPanel->activeSelf(), c.parking);
    EXPECT_EQ(menu.parkingNewIcon->activeSelf(), c.parkingNew);
    EXPECT_EQ(menu.parkingUnlockParticle->activeSelf(), c.parkingNew);
    EXPECT_EQ(!menu.openWorldLockPanel->activeSelf(), c.openWorld);
    EXPECT_EQ(menu.openWorldNewIcon->activeSelf(), c.openWorldNew);
    EXPECT_EQ(!menu.freeModeLockPanel->activeSelf(), c.freeMode);
    EXPECT_EQ(menu.freeModeNewIcon->activeSelf(), c.freeModeNew);
    EXPECT_EQ(GameConstants::AllModesUnlock, c.freeMode);
  }
}

TEST_F(MenuTest, TheNightUnlocksAtTenRidesOrTwoVideos) {
  // Either condition is enough by itself: 9 rides with 1 video stay locked, 10 rides open the
  // night with the counter still at 0/2, and 2 videos open it without any ride.
  const struct {
    int rides, videos;
    const char* count;
    bool locked;
  } cases[] = {{9, 1, "1/2", true}, {10, 0, "0/2", false}, {0, 2, "2/2", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rides << " rides, " << c.videos << " videos");
    PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, c.rides);
    PlayerPrefs::SetInt(PlayerPrefsHandler::NightModeVideoCount, c.videos);
    const Main& menu = EnterMenu();
    EXPECT_EQ(menu.unlockVideoCount->text, c.count);
    EXPECT_EQ(menu.nightModeLockBtn->activeSelf(), c.locked);
  }

  // The last row left two videos stored, which would keep the night open, so both counts go back
  // to zero before the lock is tried by hand.
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, 0);
  PlayerPrefs::SetInt(PlayerPrefsHandler::NightModeVideoCount, 0);
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedParkingRides, 1);  // the open world is open
  const Main& menu = EnterMenu();
  ASSERT_TRUE(Press("Main/mainMenu/Play"));
  RunWhileShown(menu.loadingAdPanel);
  ASSERT_TRUE(Press("Main/modesMenu/OpenWorld"));
  ASSERT_TRUE(Press("Main/dayNightPanel/NightLock"));
  ASSERT_TRUE(On(menu.nightModeUnlockPanel));
  // The first video only moves the counter to 1/2 and leaves the panel open, which is why Yes can
  // be pressed again. The second one removes the lock and closes the panel.
  ASSERT_TRUE(Press("Main/nightModeUnlockPanel/Yes"));
  EXPECT_EQ(menu.unlockVideoCount->text, "1/2");
  EXPECT_TRUE(menu.nightModeLockBtn->activeSelf());
  ASSERT_TRUE(Press("Main/nightModeUnlockPanel/Yes"));
  EXPECT_EQ(menu.unlockVideoCount->text, "2/2");
  EXPECT_FALSE(menu.nightModeLockBtn->activeSelf());
  EXPECT_FALSE(On(menu.nightModeUnlockPanel));
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::NightModeVideoCount), 2);
  EXPECT_EQ(ads.Count("RewardedVideo", "_NightMode_Unlock"), 2);
}

TEST_F(MenuTest, TheBackKeyOpensTheExitPanelOnlyWhileTheMenuAllowsIt) {
  const Main& menu = EnterMenu();
  PressKey(platform::KeyCode::Escape);
  EXPECT_TRUE(On(menu.exitPanel));
  ASSERT_TRUE(Press("Main/exitPanel/No"));
  EXPECT_FALSE(On(menu.exitPanel));

  // Leaving the main panel through Play takes the back key away until the Back button has returned
  // to it.
  ASSERT_TRUE(Press("Main/mainMenu/Play"));
  RunWhileShown(menu.loadingAdPanel);
  PressKey(platform::KeyCode::Escape);
  EXPECT_FALSE(On(menu.exitPanel)) << "not from the modes";
  ASSERT_TRUE(Press("Main/modesMenu/Back"));
  RunWhileShown(menu.loadingAdPanel);
  ASSERT_TRUE(On(menu.mainMenu));
  PressKey(platform::KeyCode::Escape);
  EXPECT_TRUE(On(menu.exitPanel)) << "the way back allows it again";
  ASSERT_TRUE(Press("Main/exitPanel/No"));

  ASSERT_TRUE(Press("Main/mainMenu/Settings"));
  PressKey(platform::KeyCode::Escape);
  EXPECT_FALSE(On(menu.exitPanel)) << "not over the settings";
  EXPECT_FALSE(On(menu.settings)) << "Esc backs out of them as Done does";
  // The gamepad's Start does the same as Esc. The settings were closed by the Esc before, so this
  // press reaches the exit panel.
  PressKey(platform::KeyCode::GamepadStart);
  EXPECT_TRUE(On(menu.exitPanel));

  ASSERT_TRUE(Press("Main/exitPanel/Yes"));
  EXPECT_TRUE(engine.quitRequested());
}

// Taps as short as a key can be: down and up before the next frame, as they come while the menu
// is left alone and draws ten frames a second.
TEST_F(MenuTest, TheKeysWorkTheDialogsFromTheirSafeChoiceAndEscClosesThemAsTheirNo) {
  const Main& menu = EnterMenu();
  const auto* navigator =
      menu.mainMenu->transform().parent()->gameObject().GetComponent<platform::ButtonNavigator>();
  // Gives a word instead of a path when nothing has the focus, so a failed comparison still prints
  // something readable.
  const auto focused = [navigator] {
    return navigator->focused() ? navigator->focused()->path() : "nothing";
  };
  EXPECT_EQ(focused(), "Main/mainMenu/Play") << "shown before any key";

  Tap(platform::KeyCode::Escape);
  ASSERT_TRUE(On(menu.exitPanel));
  EXPECT_EQ(focused(), "Main/exitPanel/No") << "the leave dialog starts on Stay";
  Tap(platform::KeyCode::LeftArrow);
  EXPECT_EQ(focused(), "Main/exitPanel/Yes");
  Tap(platform::KeyCode::RightArrow);
  EXPECT_EQ(focused(), "Main/exitPanel/No") << "and Right moves off Quit";
  // The focus is put on Quit on purpose, so that an Esc which merely pressed the focused button
  // would be noticed.
  Tap(platform::KeyCode::LeftArrow);
  Tap(platform::KeyCode::Escape);
  EXPECT_FALSE(On(menu.exitPanel)) << "Esc answers the dialog No, wherever the focus is";
  // The dialog was last left with the focus on Quit. Opening it again has to start on Stay, or the
  // Return that follows would quit the game.
  Tap(platform::KeyCode::Escape);
  Tap(platform::KeyCode::Return);
  EXPECT_FALSE(On(menu.exitPanel));
  EXPECT_FALSE(engine.quitRequested()) << "Esc then Return stays";

  ASSERT_TRUE(Press("Main/TopBar/FreeCoins"));
  // The navigator gets a frame to move its focus into the panel that has just opened.
  engine.Step(kFrame);
  EXPECT_EQ(focused(), "Main/WatchVideoPanel/No");
  Tap(platform::KeyCode::GamepadEast);
  EXPECT_FALSE(On(menu.WatchVideoPanel)) << "the gamepad's B closes it as Close does";
  ASSERT_TRUE(Press("Main/TopBar/FreeCoins"));
  Tap(platform::KeyCode::Escape);
  EXPECT_FALSE(On(menu.WatchVideoPanel));
  EXPECT_FALSE(On(menu.exitPanel)) << "the Esc that closed a dialog opens no other";
  EXPECT_EQ(ads.Count("RewardedVideo"), 0);

  // No button is named here: Return works only if closing the dialog gave the focus back to Play.
  Tap(platform::KeyCode::Return);
  RunWhileShown(menu.loadingAdPanel);
  engine.Step(kFrame);
  EXPECT_EQ(focused(), "Main/modesMenu/Career") << "the open mode, not a locked one beside it";
}

TEST_F(MenuTest, ReturningFromASessionOpensTheModesAndClearsTheFlag) {
  // The loop runs over the addresses of the two flags, so each is shown to open the modes without
  // the other.
  for (bool* flag : {&GameConstants::CareerDayNextRide, &GameConstants::BackToModeSelection}) {
    *flag = true;
    const Main& menu = EnterMenu();
    EXPECT_TRUE(On(menu.modesMenu));
    EXPECT_FALSE(On(menu.mainMenu));
    // A flag left set would open the modes on later visits as well, and would hide in the second
    // pass whether the other flag works.
    EXPECT_FALSE(GameConstants::CareerDayNextRide || GameConstants::BackToModeSelection);
    // Unlike the modes reached through Play, these still let Esc open the exit panel.
    PressKey(platform::KeyCode::Escape);
    EXPECT_TRUE(On(menu.exitPanel)) << "the modes opened by the session leave the back key be";
  }
}

TEST_F(MenuTest, PanelSwitchBarsTakeTwoSecondsAndAskForOneInterstitial) {
  Main& menu = EnterMenu();
  // The panel expected after the bar is kept as a pointer to a member of Main and read with `.*`
  // once the bar has closed. "ModesLevel" ends on the main panel.
  const struct {
    const char* function;
    const char* placement;
    platform::Ref<platform::GameObject> Main::*shownAfter;
  } cases[] = {{"Modes", "_Modes", &Main::modesMenu},
               {"Menu", "_Menu", &Main::mainMenu},
               {"Modes", "_Modes", &Main::modesMenu},
               {"ModesLevel", "_Levels", &Main::mainMenu}};
  int modesBars = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.function);
    menu.LoadFunction(c.function);
    ASSERT_TRUE(On(menu.loadingAdPanel));
    EXPECT_FALSE(On(menu.modesMenu));
    const int frames = RunWhileShown(menu.loadingAdPanel);
    // Two seconds come to 120 frames, and one more passes before the panel closes; the tolerance
    // of 1 allows for rounding in the summed frame times.
    EXPECT_NEAR(frames, 121, 1) << "two seconds and a frame";
    EXPECT_EQ(menu.loadingAdPer->text, "100%");
    EXPECT_TRUE(On(menu.*c.shownAfter));
    // "Modes" comes up twice in the table, so its interstitials are expected to reach 1 and then
    // 2, while each other placement is asked for once.
    modesBars += std::string(c.placement) == "_Modes" ? 1 : 0;
    EXPECT_EQ(ads.Count("Interstitial", c.placement),
              std::string(c.placement) == "_Modes" ? modesBars : 1);
  }
  // "Garage" is not a panel switch, so no bar appears and the main panel stays.
  menu.LoadFunction("Garage");
  EXPECT_FALSE(On(menu.loadingAdPanel));
  EXPECT_TRUE(On(menu.mainMenu));
}

TEST_F(MenuTest, TheSceneLoadingBarTakesASecondAndAsksForOneInterstitial) {
  Main& menu = EnterMenu();
  // Loads are counted through the engine's event, so the loop below stops in the very frame the
  // new scene arrives.
  int loads = 0;
  platform::EventToken counting =
      engine.sceneLoaded().Subscribe([&](platform::Scene&) { ++loads; });
  menu.LoadNextScene();
  ASSERT_TRUE(On(menu.loading));
  const platform::Ref<platform::Text> percent = menu.loadingPer;  // the menu goes with the load
  std::vector<std::string> percents;
  int frames = 0;
  // The cap of 300 frames turns a load that never comes into a failed check instead of an endless
  // loop.
  while (loads == 0 && frames < 300) {
    engine.Step(kFrame);
    ++frames;
    // Once the load has taken the label away the reference is empty, and an empty string is noted
    // for that frame.
    percents.push_back(percent ? percent->text : "");
  }
  // The handler writes to the local `loads`, so it is taken off before that variable goes out of
  // scope.
  engine.sceneLoaded().Unsubscribe(counting);
  EXPECT_EQ(loads, 1);
  EXPECT_NEAR(frames, 61, 1) << "a second, and a frame to see it full";
  EXPECT_EQ(ads.Count("Interstitial", "_Menu_Loading"), 1);
  for (const std::string& shown : percents) {
    // std::stoi reads the digits and stops at the percent sign, so "57%" gives 57. It throws on an
    // empty string, so frames without a label count as 100.
    EXPECT_LE(std::stoi(shown.empty() ? "100" : shown), 100) << "never past the full bar";
  }
  EXPECT_TRUE(SceneIs("Selection")) << "the menu leads to the garage";
}

TEST_F(MenuTest, TheSettingsSwitchesActAtOnce) {
  const Main& menu = EnterMenu();
  ASSERT_TRUE(Press("Main/mainMenu/Settings"));
  const auto sprite = [](const platform::Ref<platform::Button>& toggle) {
    return toggle->gameObject().GetComponent<platform::Image>()->sprite;
  };
  for (const auto& toggle : {menu.music, menu.sound, menu.vibration}) {
    EXPECT_EQ(sprite(toggle), menu.sprOn);
  }

  ASSERT_TRUE(Press("Main/settings/Music"));
  EXPECT_EQ(sprite(menu.music), menu.sprOff);
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::music), "OFF");
  EXPECT_EQ(MusicBase::instance()->audioSource->volume(), 0.0f);
  EXPECT_FALSE(GameConstants::Music);
  ASSERT_TRUE(Press("Main/settings/Music"));
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::music), "ON");
  // Switching the music on again brings back its own level of 0.25, not full volume.
  EXPECT_FLOAT_EQ(MusicBase::instance()->audioSource->volume(), 0.25f);

  ASSERT_TRUE(Press("Main/settings/Sound"));
  EXPECT_EQ(sprite(menu.sound), menu.sprOff);
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::sound), "OFF");
  EXPECT_EQ(SoundBase::_instance->audioSource->volume(), 0.0f);

  ASSERT_TRUE(Press("Main/settings/Vibration"));
  EXPECT_EQ(sprite(menu.vibration), menu.sprOff);
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::vibration), "OFF");

  ASSERT_TRUE(Press("Main/settings/Done"));
  EXPECT_FALSE(On(menu.settings));
  // Closing the settings has to allow leaving again, or the back key would stay dead on the main
  // panel.
  EXPECT_TRUE(menu.canExit);
}

// The app's graphics host without a renderer, keeping the choice in the test's data folder.
TEST_F(MenuTest, AGraphicsPresetIsChosenAtOnceAndKeptInTheGraphicsFile) {
  const std::filesystem::path file = folder.path() / platform::GraphicsFile::kFileName;
  // The starting settings differ from plain Low in two ways, so the test can tell what a choice
  // replaces and what it leaves alone.
  platform::GraphicsSettings start = platform::GraphicsSettings::Of(Preset::Low);
  start.fps = 30;
  start.fog = false;  // set over the preset in the file; a chosen preset is all its parts
  const platform::GraphicsChoice choice(start, file, nullptr);
  const Main& menu = EnterMenu();
  // One word for each preset button, in the order Low, Medium, High.
  const auto marked = [](const Main& shown) {
    Words marks;
    for (const auto& mark : shown.graphicsChosen) {
      marks.push_back(Set(mark) ? "chosen" : "-");
    }
    return marks;
  };
  ASSERT_TRUE(Press("Main/mainMenu/Settings"));
  EXPECT_EQ(marked(menu), (Words{"chosen", "-", "-"}));
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before a choice";

  ASSERT_TRUE(Press("Main/settings/Graphics/High"));
  EXPECT_EQ(marked(menu), (Words{"-", "-", "chosen"}));
  EXPECT_EQ(platform::GraphicsQuality::Current(), Preset::High);
  // Choosing High replaces every part of the preset, the fog switched off above included, but
  // keeps the frame rate of 30, which is not part of a preset.
  platform::GraphicsSettings expected = platform::GraphicsSettings::Of(Preset::High);
  expected.fps = 30;
  EXPECT_EQ(choice.graphics(), expected);
  EXPECT_EQ(platform::GraphicsFile::Load(file), expected);

  ASSERT_TRUE(Press("Main/settings/Graphics/Medium"));
  ASSERT_TRUE(Press("Main/settings/Done"));
  // This loads the scene again, so the marks are read through `again` and no longer through
  // `menu`.
  const Main& again = EnterMenu();
  ASSERT_TRUE(Press("Main/mainMenu/Settings"));
  EXPECT_EQ(marked(again), (Words{"-", "chosen", "-"})) << "the menu shows the preset in use";
  EXPECT_EQ(platform::GraphicsFile::Load(file).preset, Preset::Medium);
}

TEST_F(MenuTest, AChosenLanguageIsStoredAndTheMenuIsBuiltAgainInItOnItsSettings) {
  // The folder is declared before `installed`, which uses its path, so it is removed only after
  // `installed` has gone.
  testsupport::TempFolder locales;
  testsupport::CompileCatalogue(locales.path(), "de",
                                "msgid \"Settings\"\nmsgstr \"Einstellungen\"\n\n"
                                "msgid \"Play\"\nmsgstr \"Spielen\"\n");
  const testsupport::LocaleFolder installed(locales.path());
  ::setenv("LANGUAGE", "en", 1);  // the desktop's
  // Looks only at the direct children of the settings panel, and gives an empty string if none is
  // called "Title".
  const auto title = [](const Main& shown) {
    for (platform::Transform* child : shown.settings->transform().Children()) {
      if (child->gameObject().name == "Title") {
        return child->gameObject().GetComponent<platform::Text>()->text;
      }
    }
    return std::string();
  };
  const auto marked = [](const Main& shown) {
    Words marks;
    for (const auto& mark : shown.languageChosen) {
      marks.push_back(Set(mark) ? "chosen" : "-");
    }
    return marks;
  };
  // A pointer and not a reference, because choosing a language builds the menu again and the new
  // Main has to take the old one's place.
  Main* menu = &EnterMenu();
  ASSERT_TRUE(Press("Main/mainMenu/Settings"));
  EXPECT_EQ(title(*menu), "Settings");
  // The first of the five marks stands for the desktop's language and the third for "de", as the
  // next choice shows.
  EXPECT_EQ(marked(*menu), (Words{"chosen", "-", "-", "-", "-"})) << "the desktop's at first";

  ASSERT_TRUE(Press("Main/settings/Language/de"));
  engine.Step(kFrame);
  engine.Step(kFrame);
  menu = engine.FindObjectOfType<Main>();
  ASSERT_TRUE(menu);
  EXPECT_TRUE(On(menu->settings)) << "built again, on the settings";
  EXPECT_EQ(title(*menu), "Einstellungen");
  EXPECT_EQ(marked(*menu), (Words{"-", "-", "chosen", "-", "-"}));
  EXPECT_EQ(platform::PlayerPrefs::GetString(PlayerPrefsHandler::language), "de");
  // The language is stored and survives this load, while the wish to open on the settings held for
  // the one rebuild only.
  menu = &EnterMenu();
  EXPECT_FALSE(On(menu->settings)) << "a later visit opens on the main panel";
  EXPECT_EQ(platform::Button::Find("Main/mainMenu/Play")
                ->gameObject()
                .GetComponentInChildren<platform::Text>()
                ->text,
            "Spielen")
      << "the choice holds for every later screen";

  ASSERT_TRUE(Press("Main/mainMenu/Settings"));
  ASSERT_TRUE(Press("Main/settings/Language/system"));
  engine.Step(kFrame);
  engine.Step(kFrame);
  menu = engine.FindObjectOfType<Main>();
  EXPECT_EQ(title(*menu), "Settings") << "the desktop's English again";
  // The word "system" is stored and not "en", so the menu keeps following the desktop's language.
  EXPECT_EQ(platform::PlayerPrefs::GetString(PlayerPrefsHandler::language), "system");
  ::unsetenv("LANGUAGE");
}

TEST_F(MenuTest, AWatchedVideoPaysCoinsAndTheLinksOpen) {
  const Main& menu = EnterMenu();
  ASSERT_TRUE(Press("Main/TopBar/FreeCoins"));
  ASSERT_TRUE(On(menu.WatchVideoPanel));
  ads.watchVideosToEnd = false;
  ASSERT_TRUE(Press("Main/WatchVideoPanel/Yes"));
  EXPECT_EQ(menu.currency->text, "250") << "a video closed early pays nothing";
  EXPECT_TRUE(On(menu.WatchVideoPanel));
  ads.watchVideosToEnd = true;
  ASSERT_TRUE(Press("Main/WatchVideoPanel/Yes"));
  // The wallet starts at 250 and the video pays 1,000, which makes 1250 in the store and "1,250"
  // with its separator on the label.
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 1250);
  EXPECT_EQ(menu.currency->text, "1,250");
  EXPECT_FALSE(On(menu.WatchVideoPanel));
  // The panel is closed by now, but the search does not ask whether an object is active, so its
  // text can still be read.
  EXPECT_EQ(MessageOf(*menu.WatchVideoPanel), "Watch a video for 1,000 coins") << "what it pays";
  // The video that was closed early counts too, since the kit records the request and not the
  // reward.
  EXPECT_EQ(ads.Count("RewardedVideo", "_Menu_Coins"), 2);

  ASSERT_TRUE(Press("Main/mainMenu/Privacy"));
  EXPECT_EQ(ads.Count("PrivacyPage"), 1);
  // Without a browser (headless) the player is told where the pages are; the menu stays.
  ASSERT_TRUE(Press("Main/mainMenu/RateUs"));
  ASSERT_TRUE(Press("Main/mainMenu/MoreGames"));
  EXPECT_TRUE(SceneIs(SceneTable::Name(SceneKind::kMenu)));
  const std::vector<platform::RecordingAdKit::Call> toasts = ads.Of("LongToast");
  // The size is asserted before the two entries are read. It also shows that neither the coins nor
  // the privacy page raised a toast of this kind.
  ASSERT_EQ(toasts.size(), 2u);
  EXPECT_EQ(toasts[0].text, "Rate us: no browser could open " + GameSettings::Get().rateUsLink);
  EXPECT_EQ(toasts[1].text,
            "More games: no browser could open " + GameSettings::Get().moreGamesLink);
}

}  // namespace
}  // namespace busline::scenetest
