/*
 * Builds the menu in stages as a coroutine: frame rate and sound first, then the screens, the
 * level buttons and the overlays, with a fraction yielded between stages. The controller is wired
 * last, from what the builder has gathered by then.
 */
#include "scenes/MenuScene.h"

#include "autopilot/MenuAutopilot.h"
#include "menu/Main.h"
#include "menu/MenuBuilder.h"
#include "platform/core/Scene.h"
#include "scenes/SceneAudio.h"
#include "state/GameSettings.h"
#include "uikit/Look.h"

namespace busline {

namespace {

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
  // A copy, so the two links from the settings go to the controller without changing the builder's
  // menu.
  MainScene refs = ui.refs;
  refs.RateUs = GameSettings::Get().rateUsLink;
  refs.MoreGamesLink = GameSettings::Get().moreGamesLink;
  auto* menu = scene.CreateObject("Menu")->AddComponent<Main>();
  menu->Wire(refs);
  MenuBuilder::Wire(ui, *menu);
  MenuAutopilot::Create(scene).menu = menu;
}

}  // namespace

platform::SceneBuilder MenuScene::Builder() {
  return Build;
}

}  // namespace busline
