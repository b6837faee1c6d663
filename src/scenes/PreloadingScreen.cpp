/*
 * Lays out the loading screen in one go, without yields: a canvas with the backdrop and logo, then
 * a bar and a line of text. The last two are handed to the PreloadingScene component, which is
 * what can change them once the build is over.
 */
#include "scenes/PreloadingScreen.h"

#include "menu/PreloadingScene.h"
#include "platform/core/Scene.h"
#include "platform/text/Tr.h"
#include "state/SceneTable.h"
#include "uikit/Backdrop.h"
#include "uikit/ScreenCanvas.h"

namespace busline {

namespace {

void Build(platform::Scene& scene) {
  UiKit ui(scene);
  platform::GameObject& canvas =
      ScreenCanvas::Build(scene, ui, SceneTable::Name(SceneKind::kPreloading));
  Backdrop::ParkedBus(ui, canvas);
  Backdrop::Logo(ui, canvas, Placement::Centre({900, 200}, {0, 140}));
  auto* preloading = scene.CreateObject("PreloadingScene")->AddComponent<PreloadingScene>();
  preloading->loadingBar = ui.LoadingBar(canvas, platform::Tr("Preparing the town"));
  preloading->loading = &ui.Label(canvas, "Loading", Placement::Centre({600, 50}, {0, -250}),
                                  platform::Tr("Opening the depot..."), Look::kBodySize)
                             ->gameObject();
  // Hidden at first; the component keeps the label's object so that it can be shown later.
  preloading->loading->SetActive(false);
}

}  // namespace

platform::SceneBuilder PreloadingScreen::Builder() {
  return platform::WholeSceneBuilder(Build);
}

}  // namespace busline
