#include "scenes/MenuScene.h"

#include <functional>
#include <string>

#include "ads/RewardedAdAdapter.h"
#include "autopilot/MenuAutopilot.h"
#include "menu/Main.h"
#include "menu/MenuBuilder.h"
#include "platform/core/Scene.h"
#include "scenes/SceneAudio.h"
#include "state/GameSettings.h"
#include "state/SceneTable.h"
#include "uikit/Look.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

void OnClick(platform::Button* button, Main* menu, std::function<void(Main&)> action) {
  button->onClick.AddListener(SceneRefs::WhileAlive<Main>(menu, std::move(action)));
}

// A mode's card passes its scene (when it knows it already) and its number to the garage.
void WireMode(platform::Button* card, Main* menu, std::string scene, int number,
              std::function<void(Main&)> open) {
  OnClick(card, menu, [scene = std::move(scene), number, open = std::move(open)](Main& m) {
    if (!scene.empty()) {
      m.SelectMode(scene);
    }
    m.SetModeNumber(number);
    open(m);
  });
}

void WireModes(const MenuBuilder::Menu& ui, Main* menu) {
  WireMode(ui.career.button, menu, SceneTable::Name(SceneKind::kCareer), 0,
           [](Main& m) { m.Modes("Career"); });
  WireMode(ui.openWorld.button, menu, "", 1, [](Main& m) { m.Modes("OpenWorld"); });
  WireMode(ui.parking.button, menu, "", 2, [](Main& m) { m.Modes("Parking"); });
  WireMode(ui.freeMode.button, menu, SceneTable::Name(SceneKind::kFreeMode), 3,
           [](Main& m) { m.LoadNextScene(); });
  WireMode(ui.day, menu, SceneTable::Name(SceneKind::kOpenWorld, TownVariant::kDay), 1,
           [](Main& m) { m.LoadNextScene(); });
  WireMode(ui.night, menu, SceneTable::Name(SceneKind::kOpenWorld, TownVariant::kNight), 1,
           [](Main& m) { m.LoadNextScene(); });
  OnClick(ui.modesBack, menu, [](Main& m) {
    m.CanExitGame(true);
    m.LoadFunction("Menu");
  });
  OnClick(ui.dayNightBack, menu, [](Main& m) { m.Next("Modes"); });
  for (std::size_t i = 0; i < ui.levels.size(); ++i) {
    OnClick(ui.levels[i], menu, [i](Main& m) { m.LoadCareerModeLevel(static_cast<int>(i)); });
  }
  OnClick(ui.levelsBack, menu, [](Main& m) {
    m.CanExitGame(true);
    m.LoadFunction("ModesLevel");
  });
}

void WireNight(const MenuBuilder::Menu& ui, Main* menu) {
  OnClick(ui.nightLock, menu, [](Main& m) {
    m.ClickSound();
    SceneRefs::SetActive(m.nightModeUnlockPanel, true);
  });
  auto* video = ui.nightVideo->gameObject().AddComponent<RewardedAdAdapter>();
  video->PlacementName = "_NightMode_Unlock";
  video->OnRewardComplete.Subscribe(
      SceneRefs::WhileAlive<Main>(menu, [](Main& m) { m.IncreaseModeVideoCount(); }));
  ui.nightVideo->onClick.AddListener([adapter = platform::Ref<RewardedAdAdapter>(video)] {
    if (RewardedAdAdapter* live = adapter.Get()) {
      live->CallRewardedAd();
    }
  });
  OnClick(ui.closeNight, menu, [](Main& m) {
    m.ClickSound();
    SceneRefs::SetActive(m.nightModeUnlockPanel, false);
  });
}

void WirePanels(const MenuBuilder::Menu& ui, Main* menu) {
  OnClick(ui.play, menu, [](Main& m) { m.LoadFunction("Modes"); });
  OnClick(ui.settings, menu, [](Main& m) { m.OpenSettings(); });
  OnClick(ui.exit, menu, [](Main& m) { m.OnClickExit(); });
  OnClick(ui.moreGames, menu, [](Main& m) { m.MoreGames(); });
  OnClick(ui.rateUs, menu, [](Main& m) { m.RateUsLink(); });
  OnClick(ui.privacy, menu, [](Main& m) { m.PrivacyPolicyLink(); });
  OnClick(ui.freeCoins, menu, [](Main& m) {
    m.ClickSound();
    SceneRefs::SetActive(m.WatchVideoPanel, true);
  });
  OnClick(ui.refs.music.Get(), menu, [](Main& m) { m.SwitchMusic(); });
  OnClick(ui.refs.sound.Get(), menu, [](Main& m) { m.SwitchSound(); });
  OnClick(ui.refs.vibration.Get(), menu, [](Main& m) { m.SwitcVibration(); });
  for (std::size_t i = 0; i < ui.graphicsPresets.size(); ++i) {
    OnClick(ui.graphicsPresets[i], menu,
            [preset = platform::GraphicsQuality::kPresets.at(i)](Main& m) {
              m.ChooseGraphics(preset);
            });
  }
  OnClick(ui.settingsDone, menu, [](Main& m) { m.ApplySettings(); });
  OnClick(ui.watchCoins, menu, [](Main& m) { m.RewardedAdForCoins("_Menu_Coins"); });
  OnClick(ui.closeCoins, menu, [](Main& m) {
    m.ClickSound();
    SceneRefs::SetActive(m.WatchVideoPanel, false);
  });
  OnClick(ui.exitYes, menu, [](Main& m) { m.OnQuit(); });
  OnClick(ui.exitNo, menu, [](Main& m) { m.OnClickNoExit(); });
}

// Yields between its parts, so that a session's bar going home moves as the menu is built.
platform::SceneBuild Build(platform::Scene& scene) {
  scene.idleFrameRate = Look::kIdleFramesPerSecond;
  SceneAudio::Music(scene, {SceneAudio::Clip("Menu", "town-evening.ogg")}, true);
  SceneAudio::Effects(scene);
  MenuBuilder builder(scene);
  co_yield 0.2f;
  builder.BuildScreens();
  co_yield 0.4f;
  builder.BuildLevels(MenuScene::kCareerLevels);
  co_yield 0.8f;
  builder.BuildOverlays();
  const MenuBuilder::Menu& ui = builder.menu();
  MainScene refs = ui.refs;
  refs.RateUs = GameSettings::Get().rateUsLink;
  refs.MoreGamesLink = GameSettings::Get().moreGamesLink;
  auto* menu = scene.CreateObject("Menu")->AddComponent<Main>();
  menu->Wire(refs);
  WireModes(ui, menu);
  WireNight(ui, menu);
  WirePanels(ui, menu);
  MenuAutopilot::Create(scene).menu = menu;
}

}  // namespace

platform::SceneBuilder MenuScene::Builder() {
  return Build;
}

}  // namespace busline
