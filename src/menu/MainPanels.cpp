// The menu's bars (panel switch and scene loading), its settings (the switches and the graphics
// preset) and exit panels, coins for a video, the links and the click.
#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "audio/SoundBase.h"
#include "menu/Main.h"
#include "platform/ads/AdKit.h"
#include "platform/core/Application.h"
#include "platform/core/GraphicsQuality.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Languages.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "state/GameConstants.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "state/SettingHandler.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

// Both bars run on a fixed time of their own, not on real loading progress. A panel switch lasts
// two seconds and asks for its interstitial after one; a scene load lasts one second and asks
// after a quarter.
constexpr float kPanelSwitchSeconds = 2.0f;
constexpr float kPanelSwitchAdAfter = 1.0f;
constexpr float kSceneLoadSeconds = 1.0f;
constexpr float kSceneLoadAdAfter = 0.25f;

void ShowSwitch(const platform::Ref<platform::Button>& button, bool on,
                const platform::SpritePtr& sprOn, const platform::SpritePtr& sprOff) {
  // A missing button, or one without an Image on its own object, is passed over.
  if (!button) {
    return;
  }
  if (auto* image = button->gameObject().GetComponent<platform::Image>()) {
    image->sprite = on ? sprOn : sprOff;
  }
}

}  // namespace

// A name other than the three below only plays the click.
void Main::LoadFunction(const std::string& functionName) {
  ClickSound();
  if (functionName == "Modes") {
    StartRoutine(Loading([this] { Next(""); }, "_Modes"));
  } else if (functionName == "Menu") {
    SceneRefs::SetActive(modesMenu, false);
    StartRoutine(Loading([this] { Back(); }, "_Menu"));
  } else if (functionName == "ModesLevel") {
    SceneRefs::SetActive(modesMenu, false);
    StartRoutine(Loading([this] { Back(); }, "_Levels"));
  }
}

// Both arguments are taken by value, as the coroutine runs on long after the caller's temporaries
// are gone. With frames of 0.5 s the fill goes 0, 0.25, 0.5, 0.75, 1; the full bar stays up for
// one frame, and the next pass hides the panel and runs the action.
platform::Routine Main::Loading(std::function<void()> action, std::string placement) {
  float elapsed = 0.0f;
  waitTime = kPanelSwitchSeconds;
  float fill = 0.0f;
  SceneRefs::SetFill(loadingAdSlider, fill);
  SceneRefs::SetActive(loadingAdPanel, true);
  bool adTaken = false;
  for (;;) {
    if (fill >= 1.0f) {
      SceneRefs::SetActive(loadingAdPanel, false);
      action();
      co_return;
    }
    fill = std::clamp(elapsed / waitTime, 0.0f, 1.0f);
    SceneRefs::SetFill(loadingAdSlider, fill);
    elapsed += platform::Time::deltaTime();
    SceneRefs::SetText(loadingAdPer, platform::Number::Percent(fill));
    // The time stays past the mark in each later frame, so the flag keeps the request to one per
    // bar. The bar doesn't wait for the ad.
    if (!adTaken && elapsed > kPanelSwitchAdAfter) {
      adTaken = true;
      platform::AdKit::Get().ShowInterstitial(placement);
    }
    co_await platform::NextFrame();
  }
}

// The percentage runs one frame ahead of the bar, as the time it shows is counted after the
// frame; it stops at 100 rather than overshooting in the bar's last frame.
platform::Routine Main::LoadAsync(std::string sceneName) {
  float elapsed = 0.0f;
  waitTime = kSceneLoadSeconds;
  float fill = 0.0f;
  SceneRefs::SetFill(loadingBar, fill);
  SceneRefs::SetActive(modesMenu, false);
  SceneRefs::SetActive(loading, true);
  bool adTaken = false;
  for (;;) {
    // The load is asked for only here, once the full bar has been shown for a frame.
    if (fill >= 1.0f) {
      platform::SceneManager::LoadScene(sceneName);
      co_return;
    }
    fill = std::clamp(elapsed / waitTime, 0.0f, 1.0f);
    SceneRefs::SetFill(loadingBar, fill);
    elapsed += platform::Time::deltaTime();
    // With frames of 0.25 s the first pass draws the bar at 0 and the text at 0.25; the fifth
    // draws a full bar while elapsed / waitTime is 1.25, which the minimum cuts to 1.
    SceneRefs::SetText(loadingPer, platform::Number::Percent(std::min(elapsed / waitTime, 1.0f)));
    if (!adTaken && elapsed > kSceneLoadAdAfter) {
      adTaken = true;
      platform::AdKit::Get().ShowInterstitial("_Menu_Loading");
    }
    co_await platform::NextFrame();
  }
}

void Main::OpenSettings() {
  SceneRefs::SetActive(settings, true);
  ChangeStateMusic();
  ChangeStateSound();
  ChangeStateVibration();
  ShowGraphics();
  ShowLanguage();
  // Stays false through the controls page too, until ApplySettings sets it back.
  canExit = false;
  ClickSound();
}

void Main::ChangeStateMusic() {
  ShowSwitch(music, SettingHandler::Instance().GetMusicState(), sprOn, sprOff);
  spdlog::info("Change music");
}

void Main::ChangeStateSound() {
  ShowSwitch(sound, SettingHandler::Instance().GetSoundState(), sprOn, sprOff);
}

void Main::ChangeStateVibration() {
  const bool on = SettingHandler::Instance().GetVibrationState();
  ShowSwitch(vibration, on, sprOn, sprOff);
  // Written each time the switch is drawn, so merely opening the settings stores the state as
  // well.
  platform::PlayerPrefs::SetString(PlayerPrefsHandler::vibration, on ? "ON" : "OFF");
}

void Main::SwitchMusic() {
  SettingHandler::Instance().ChangeMusicSetting();
  ChangeStateMusic();
  ClickSound();
}

void Main::SwitchSound() {
  SettingHandler::Instance().ChangeSoundSetting();
  ChangeStateSound();
  ClickSound();
}

// Switched on, the vibration gives the short buzz a phone gives, so the player feels it works.
void Main::SwitcVibration() {
  SettingHandler& store = SettingHandler::Instance();
  store.ChangeVibrationSetting();
  ChangeStateVibration();
  ClickSound();
  if (store.GetVibrationState()) {
    platform::Application::Vibrate();
  }
}

void Main::ShowGraphics() {
  const platform::GraphicsQuality::Preset current = platform::GraphicsQuality::Current();
  const auto& presets = platform::GraphicsQuality::kPresets;
  // Marks and presets are matched by index, and the shorter of the two lists ends the loop.
  for (std::size_t i = 0; i < graphicsChosen.size() && i < presets.size(); ++i) {
    SceneRefs::SetActive(graphicsChosen[i], presets[i] == current);
  }
}

void Main::ChooseGraphics(platform::GraphicsQuality::Preset preset) {
  platform::GraphicsQuality::Choose(preset);
  ShowGraphics();
  ClickSound();
}

void Main::ShowLanguage() {
  const std::string chosen = SettingHandler::ChosenLanguage();
  const auto languages = platform::Languages::Playable();
  for (std::size_t i = 0; i < languageChosen.size(); ++i) {
    // The first mark stands for following the desktop, which isn't in the list, so mark 3 belongs
    // to languages[2]. There must be no more marks than languages plus one, as the index has no
    // other bound.
    const std::string_view code = i == 0 ? platform::Languages::kSystem : languages[i - 1].code;
    SceneRefs::SetActive(languageChosen[i], code == chosen);
  }
}

void Main::ChooseLanguage(std::string_view code) {
  ClickSound();
  SettingHandler::ChooseLanguage(code);
  platform::PlayerPrefs::Save();
  // Set before the load and kept outside this object, so that it outlasts the menu being replaced.
  GameConstants::ReopenSettings = true;
  platform::SceneManager::LoadScene(SceneTable::Name(SceneKind::kMenu));
}

void Main::ApplySettings() {
  // The switch methods don't call Save themselves; it is done once, as the panel closes.
  platform::PlayerPrefs::Save();
  SceneRefs::SetActive(settings, false);
  canExit = true;
  ClickSound();
}

void Main::OpenControls() {
  SceneRefs::SetActive(settings, false);
  SceneRefs::SetActive(controls, true);
  ClickSound();
}

void Main::CloseControls() {
  SceneRefs::SetActive(controls, false);
  // OpenSettings redraws the switches and plays the click, so none is played here.
  OpenSettings();
}

void Main::OnClickExit() {
  SceneRefs::SetActive(exitPanel, true);
  ClickSound();
}

void Main::OnClickNoExit() {
  SceneRefs::SetActive(exitPanel, false);
  ClickSound();
}

void Main::OnQuit() {
  ClickSound();
  SceneRefs::SetActive(exitPanel, false);
  platform::Application::Quit();
}

void Main::CanExitGame(bool exitStatus) {
  canExit = exitStatus;
}

void Main::RewardedAdForCoins(const std::string& placementName) {
  // The video ends at some later time, when the menu may be gone, so the callback is given the
  // menu as an argument instead of capturing this.
  platform::AdKit::Get().ShowRewardedVideo(
      placementName, SceneRefs::WhileAlive<Main>(
                         this, [](Main& menu) { menu.RewardCoins(Tuning::kCoinsForVideo); }));
}

void Main::RewardCoins(int rewardAmount) {
  platform::SceneManager::UnloadUnusedAssets();
  // Without a wallet no coins are added, but the offer still closes and the balance is drawn
  // again.
  if (MoneyManager* wallet = MoneyManager::Instance.Get()) {
    wallet->AddMoney(rewardAmount);
  }
  SceneRefs::SetActive(WatchVideoPanel, false);
  ShowCurrency();
}

void Main::ShowCurrency() {
  // Read back from the wallet rather than added up here, so the text can't drift from the stored
  // balance. RewardCoins therefore calls this after AddMoney.
  currentCash = MoneyManager::Balance();
  SceneRefs::SetText(currency, platform::Number::Whole(currentCash));
}

void Main::MoreGames() {
  ClickSound();
  OpenLink(MoreGamesLink, platform::Tr("More games"));
}

void Main::RateUsLink() {
  ClickSound();
  OpenLink(RateUs, platform::Tr("Rate us"));
}

// On the desktop the page opens behind the game's window, or not at all without a browser: the
// player is told which.
void Main::OpenLink(const std::string& address, const std::string& button) {
  const bool opened = platform::Application::OpenURL(address);
  platform::AdKit::Get().ShowToast(
      opened ? platform::TrF("{}: the page opens in your browser", button)
             : platform::TrF("{}: no browser could open {}", button, address),
      platform::ToastLength::Long);
}

void Main::PrivacyPolicyLink() {
  ClickSound();
  platform::AdKit::Get().OpenPrivacyPolicyPage();
}

void Main::ClickSound() {
  SoundBase::PlayClick();
}

}  // namespace busline
