// The controller of the menu scene "Main": the coin balance, the career level list, the modes the
// player's progress unlocks, the mode choice handed on to the garage, the settings switches, the
// exit confirmation, coins for a video and the links.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "menu/MainScene.h"
#include "platform/core/Component.h"
#include "platform/core/GraphicsQuality.h"
#include "platform/core/Routine.h"

namespace busline {

// The scene references are the fields of MainScene, which the menu is wired with.
class Main : public platform::Component, public MainScene {
 public:
  // The night opens after this many videos watched for it, or this many rides completed.
  static constexpr int kNightUnlockVideos = 2;
  static constexpr int kNightUnlockRides = 10;

  // Takes the scene's references, before the menu's object is first enabled.
  void Wire(const MainScene& scene) { static_cast<MainScene&>(*this) = scene; }

  // Run-time state.
  int currentCash = 0;
  bool canExit = true;
  int _CMLevels = 0;
  int _PMRides = 0;
  int completedRides = 0;
  int levelNoToUnlock = 0;
  float waitTime = 0.0f;  // of the bar being shown

  // The career level list.
  void LoadCareerModeLevel(int lvlInd);
  void UnlockLevel();
  // Puts `target`, an object of the content, at the scroll view's origin.
  static void SnapTo(platform::ScrollRect& scrollRect, platform::RectTransform& contentPanel,
                     platform::RectTransform& target);

  // Modes.
  void SelectMode(const std::string& mode);
  void Modes(const std::string& Mode);
  void SetModeNumber(int number);
  // A tap on a locked mode: says what unlocks it.
  void ExplainLock(const std::string& unlocking);
  void CheckNightModeUnlock();
  void IncreaseModeVideoCount();

  // Panels.
  void Next(const std::string& screenName);
  void Back();
  void LoadFunction(const std::string& functionName);
  void LoadNextScene();

  // Settings.
  void OpenSettings();
  void SwitchMusic();
  void SwitchSound();
  void SwitcVibration();
  // Drawn so from the next frame on, and kept for the next start.
  void ChooseGraphics(platform::GraphicsQuality::Preset preset);
  // Stored, and the menu built again in it: every text on screen is read anew.
  void ChooseLanguage(std::string_view code);
  void ApplySettings();
  // The controls page in place of the settings, and back.
  void OpenControls();
  void CloseControls();

  // Exit.
  void OnClickExit();
  void OnClickNoExit();
  void OnQuit();
  void CanExitGame(bool exitStatus);

  // Coins for a video.
  void RewardedAdForCoins(const std::string& placementName);
  void RewardCoins(int rewardAmount);

  // Links.
  void MoreGames();
  void RateUsLink();
  void PrivacyPolicyLink();

  void ClickSound();

 protected:
  void OnEnable() override { canExit = true; }
  void Start() override;
  // After the Update pass, where Esc has already closed a dialog that was up.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SetupCareerModeLevels();
  void UnlockModes();
  void DisableSelectedModes();
  void ShowSelectedMode();
  void ShowCurrency();
  void ChangeStateMusic();
  void ChangeStateSound();
  void ChangeStateVibration();
  void ShowGraphics();
  void ShowLanguage();
  void ShowVideoCount(int count);
  // Opens `address` in the browser for the link `button`, and says so, or where the page is when
  // no browser could open it.
  static void OpenLink(const std::string& address, const std::string& button);

  // The panel-switch bar, which runs `action` once full, and the scene-loading bar.
  platform::Routine Loading(std::function<void()> action, std::string placement);
  platform::Routine LoadAsync(std::string sceneName);
};

}  // namespace busline
