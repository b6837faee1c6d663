// The menu's start, its career level list, the unlocking of the modes and the mode choice.
#include "menu/Main.h"

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/ads/AdKit.h"
#include "platform/core/InputBindings.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

using platform::PlayerPrefs;

constexpr glm::vec4 kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};

// The entry at `index`, or an empty reference when the scene has none there.
template <class T>
platform::Ref<T> At(const std::vector<platform::Ref<T>>& list, int index) {
  // The sign is tested before the cast, so -1 gives an empty reference just as an index past the
  // end does. The scene's lists may therefore be shorter than the list of levels.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    return {};
  }
  return list[static_cast<std::size_t>(index)];
}

// Reads the flag that UnlockLevel writes for one level; any value but 1 counts as not unlocked.
bool UnlockedByVideo(int level) {
  return PlayerPrefs::GetInt(PlayerPrefsHandler::Indexed(PlayerPrefsHandler::CM_Levels, level)) ==
         1;
}

// A mode's lock cover goes once its condition holds; its effect and badge show while `fresh`.
void UnlockMode(bool unlocked, bool fresh, const platform::Ref<platform::GameObject>& cover,
                const platform::Ref<platform::GameObject>& effect,
                const platform::Ref<platform::GameObject>& badge) {
  // Leaves a locked mode as the scene has it and never puts a cover back, so the covers must start
  // out shown.
  if (!unlocked) {
    return;
  }
  SceneRefs::SetActive(cover, false);
  if (fresh) {
    SceneRefs::SetActive(effect, true);
    SceneRefs::SetActive(badge, true);
  }
}

}  // namespace

void Main::Start() {
  // The three counters come first: the level list and UnlockModes below work from these members
  // and do not read the store for them.
  _CMLevels = StoredNumber::Read(PlayerPrefsHandler::CM_Levels, 0, Tuning::kLastCareerLevel);
  _PMRides = StoredNumber::Count(PlayerPrefsHandler::CompletedParkingRides);
  completedRides = StoredNumber::Count(PlayerPrefsHandler::CompletedRides);
  SetupCareerModeLevels();
  ShowCurrency();
  // Either flag opens the menu on the mode choice. Both are cleared here, so the next start shows
  // the main menu again unless one is set anew.
  if (GameConstants::CareerDayNextRide || GameConstants::BackToModeSelection) {
    GameConstants::CareerDayNextRide = false;
    GameConstants::BackToModeSelection = false;
    SceneRefs::SetActive(mainMenu, false);
    SceneRefs::SetActive(modesMenu, true);
  }
  // Clears the markers first, because ShowSelectedMode turns one on and none off.
  DisableSelectedModes();
  ShowSelectedMode();
  UnlockModes();
  CheckNightModeUnlock();
  platform::AdKit::Get().ShowBanner();
  // Last, so the settings open over whichever menu was chosen above; cleared first, so they open
  // once per request.
  if (GameConstants::ReopenSettings) {
    GameConstants::ReopenSettings = false;
    OpenSettings();
  }
}

// The driving and parking screens are not laid out around a banner, so it goes with the menu.
void Main::OnDestroy() {
  // The kit may already be gone when the menu is destroyed, as when the game shuts down, so it is
  // asked for only while installed.
  if (platform::AdKit::Installed()) {
    platform::AdKit::Get().HideBanner();
  }
}

void Main::LateUpdate() {
  if (canExit && platform::InputBindings::Active().Pressed(platform::InputAction::Pause)) {
    SceneRefs::SetActive(exitPanel, true);
  }
}

// Once "CM_Levels" reaches the number of buttons every level reads "Played" and the marker stays
// on the last one, which can be played again.
void Main::SetupCareerModeLevels() {
  // Works for the first drawing and again after a video unlock, since it opens levels and closes
  // none. With `_CMLevels` at 3, levels 0 to 2 read "Played", level 3 "Unlocked", and from 4 on a
  // level stays locked unless its video flag is set.
  const int count = static_cast<int>(careerLevels.size());
  for (int i = 0; i < count; ++i) {
    if (i > _CMLevels && !UnlockedByVideo(i)) {
      continue;  // locked: as the scene shows it
    }
    SceneRefs::SetActive(At(careerLevelsLockedBG, i), false);
    SceneRefs::SetActive(At(careerLevelsSelectedBG, i), true);
    if (platform::Text* status = At(careerLevelsStatus, i).Get()) {
      status->color = kOpaqueBlack;
      status->text = i <= _CMLevels ? platform::Tr("Played") : platform::Tr("Unlocked");
    }
  }
  // Without buttons the upper bound below would be -1, and std::clamp is undefined when its bounds
  // are crossed.
  if (count == 0) {
    return;
  }
  const int next = std::clamp(_CMLevels, 0, count - 1);
  // The loop marked the next level "Played" too, and this corrects it. When the clamp has changed
  // the number, as with 10 stored for 10 buttons, level 9 has really been played and keeps its
  // text.
  if (next == _CMLevels) {
    SceneRefs::SetText(At(careerLevelsStatus, next), platform::Tr("Unlocked"));
  }
  SceneRefs::SetActive(At(careerLevelsSelectedBG, next), true);
  if (platform::Image* marker = At(careerLevelSelected, next).Get()) {
    marker->gameObject().SetActive(true);
  }
  platform::GameObject* target = At(careerLevels, next).Get();
  if (cM_ScrollerRect && cM_LevelContainer && target) {
    SnapTo(*cM_ScrollerRect, *cM_LevelContainer, platform::RectTransform::Of(*target));
  }
}

void Main::SnapTo(platform::ScrollRect& scrollRect, platform::RectTransform& contentPanel,
                  platform::RectTransform& target) {
  // Layout must be up to date before positions are read, or the offset would be worked out from
  // stale ones.
  platform::Canvas::ForceUpdateCanvases();
  contentPanel.UpdateLayout();  // the list may sit on a hidden panel
  const platform::Transform& view = scrollRect.transform();
  const glm::vec3 content = view.InverseTransformPoint(contentPanel.transform().position());
  const glm::vec3 item = view.InverseTransformPoint(target.transform().position());
  // Both points are in the scroll view's space, so their difference does not depend on how far the
  // list is scrolled now. With the content at y 100 and the item at y -300, the content is placed
  // at y 400.
  contentPanel.anchoredPosition = glm::vec2(content) - glm::vec2(item);
  contentPanel.UpdateLayout();
}

void Main::LoadCareerModeLevel(int lvlInd) {
  ClickSound();
  GameConstants::SelectedLevel = lvlInd;
  // The same test as in SetupCareerModeLevels, so a level that looks locked is locked.
  if (lvlInd > _CMLevels && !UnlockedByVideo(lvlInd)) {
    // Kept in a member, because the reward arrives after this call has returned and UnlockLevel
    // takes no argument.
    levelNoToUnlock = lvlInd;
    // The placement name counts from one: index 4 asks for "_Career_5_Unlock". The player may
    // leave the menu during the video, so the callback is tied to the menu's life.
    platform::AdKit::Get().ShowRewardedVideo(
        fmt::format("_Career_{}_Unlock", lvlInd + 1),
        SceneRefs::WhileAlive<Main>(this, [](Main& menu) { menu.UnlockLevel(); }));
    return;
  }
  // Every highlight goes off before the chosen one comes on, which leaves a single level marked.
  for (const auto& background : careerLevelsSelectedBG) {
    SceneRefs::SetActive(background, false);
  }
  SceneRefs::SetText(At(careerLevelsStatus, lvlInd), platform::Tr("Selected"));
  SceneRefs::SetActive(At(careerLevelsSelectedBG, lvlInd), true);
  LoadNextScene();
}

void Main::UnlockLevel() {
  // A reward that arrives with another mode selected unlocks nothing.
  if (!SceneTable::Is(GameConstants::SelectedMode, SceneKind::kCareer)) {
    return;
  }
  // Sets the level's own flag and leaves `_CMLevels` alone, so career progress does not move. The
  // player still has to press the level to play it.
  PlayerPrefs::SetInt(PlayerPrefsHandler::Indexed(PlayerPrefsHandler::CM_Levels, levelNoToUnlock),
                      1);
  SetupCareerModeLevels();
}

// Each mode opens the next: a career level opens parking, a parking ride the open world, an open
// ride the free mode. A mode counts as fresh until the one it leads to has progress: with c = 2, p
// = 0 and r = 0 parking shows its effect and badge, and with p = 1 they pass to the open world.
// The free mode leads to none, so it is fresh at exactly one ride.
void Main::UnlockModes() {
  const int c = _CMLevels;
  const int p = _PMRides;
  const int r = completedRides;
  UnlockMode(c >= 1, c >= 1 && p == 0, parkingLockPanel, parkingUnlockParticle, parkingNewIcon);
  UnlockMode(p >= 1, p >= 1 && r == 0, openWorldLockPanel, openWorldUnlockParticle,
             openWorldNewIcon);
  UnlockMode(r >= 1, r == 1, freeModeLockPanel, freeModeUnlockParticle, freeModeNewIcon);
  if (r >= 1) {
    GameConstants::AllModesUnlock = true;
  }
}

void Main::CheckNightModeUnlock() {
  const int rides = StoredNumber::Count(PlayerPrefsHandler::CompletedRides);
  const int videos = StoredNumber::Count(PlayerPrefsHandler::NightModeVideoCount);
  ShowVideoCount(videos);
  // Either enough videos or enough rides will do; the counter shows the videos alone.
  if (videos >= kNightUnlockVideos || rides >= kNightUnlockRides) {
    SceneRefs::SetActive(nightModeLockBtn, false);
    SceneRefs::SetActive(nightModeUnlockPanel, false);
  }
}

void Main::IncreaseModeVideoCount() {
  // Next gives the new count without storing it, so it is written back before the display and the
  // test use it.
  const int videos = StoredNumber::Next(PlayerPrefsHandler::NightModeVideoCount);
  PlayerPrefs::SetInt(PlayerPrefsHandler::NightModeVideoCount, videos);
  ShowVideoCount(videos);
  if (videos >= kNightUnlockVideos) {
    SceneRefs::SetActive(nightModeLockBtn, false);
    SceneRefs::SetActive(nightModeUnlockPanel, false);
  }
}

void Main::ShowVideoCount(int count) {
  SceneRefs::SetText(unlockVideoCount, fmt::format("{}/{}", platform::Number::Whole(count),
                                                   platform::Number::Whole(kNightUnlockVideos)));
}

// The mode's name and its number are separate: the name decides which mode is played, the number
// which marker is lit. A button that changes the mode has to set both.
void Main::SelectMode(const std::string& mode) {
  GameConstants::SelectedMode = mode;
}

void Main::SetModeNumber(int number) {
  GameConstants::ModeNumber = number;
}

void Main::ExplainLock(const std::string& unlocking) {
  ClickSound();
  platform::AdKit::Get().ShowToast(unlocking, platform::ToastLength::Long);
}

// Names are compared exactly, and an unknown one leaves the menu as it is. Parking has nothing
// more to choose, so it sets the mode and leaves at once; the other two open a further panel.
void Main::Modes(const std::string& Mode) {
  if (Mode == "Career") {
    SceneRefs::SetActive(modesMenu, false);
    SceneRefs::SetActive(careerModeLevels, true);
  } else if (Mode == "Parking") {
    SceneRefs::SetActive(modesMenu, false);
    GameConstants::SelectedMode = SceneTable::Name(SceneKind::kParking);
    LoadNextScene();
  } else if (Mode == "OpenWorld") {
    SceneRefs::SetActive(modesMenu, false);
    SceneRefs::SetActive(dayNightPanel, true);
  }
}

void Main::Next(const std::string& /*screenName*/) {
  SceneRefs::SetActive(mainMenu, false);
  SceneRefs::SetActive(careerModeLevels, false);
  SceneRefs::SetActive(dayNightPanel, false);
  SceneRefs::SetActive(modesMenu, true);
  // From here the pause key no longer brings up the exit panel.
  canExit = false;
  ClickSound();
  DisableSelectedModes();
  ShowSelectedMode();
}

void Main::Back() {
  SceneRefs::SetActive(careerModeLevels, false);
  SceneRefs::SetActive(mainMenu, true);
  ClickSound();
}

void Main::DisableSelectedModes() {
  for (const auto& marker : currentModeSprites) {
    SceneRefs::SetActive(marker, false);
  }
}

void Main::ShowSelectedMode() {
  const platform::Ref<platform::GameObject> marker =
      At(currentModeSprites, GameConstants::ModeNumber);
  // A scene with no markers at all is accepted silently; the warning is for a number its list does
  // not cover.
  if (!marker && !currentModeSprites.empty()) {
    spdlog::warn("the menu has no marker for mode {}; none is shown", GameConstants::ModeNumber);
  }
  SceneRefs::SetActive(marker, true);
}

void Main::LoadNextScene() {
  // Every mode goes through the garage first. The chosen mode and level are not passed along but
  // wait in GameConstants.
  StartRoutine(LoadAsync(SceneTable::Name(SceneKind::kGarage)));
  platform::SceneManager::UnloadUnusedAssets();
}

}  // namespace busline
