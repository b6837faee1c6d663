/*
 * Builds the splash scene: the run's services, the canvas with backdrop and logo, and a flow
 * object whose privacy step gets the initializer as its callback.
 */
#include "scenes/SplashScreen.h"

#include "autopilot/MenuAutopilot.h"
#include "menu/GameInitilaizer.h"
#include "platform/ads/PrivacySplash.h"
#include "platform/core/Scene.h"
#include "platform/text/Tr.h"
#include "scenes/RunServices.h"
#include "state/SceneTable.h"
#include "uikit/Backdrop.h"
#include "uikit/ScreenCanvas.h"

namespace busline {

namespace {

void Build(platform::Scene& scene) {
  RunServices::Create(scene);
  UiKit ui(scene);
  platform::GameObject& canvas =
      ScreenCanvas::Build(scene, ui, SceneTable::Name(SceneKind::kSplash));
  Backdrop::ParkedBus(ui, canvas);
  Backdrop::Logo(ui, canvas, Placement::Centre({900, 200}, {0, 140}));
  platform::GameObject& flow = *scene.CreateObject("GameInitilaizer");
  auto* initializer = flow.AddComponent<GameInitilaizer>();
  initializer->LoadingBar = ui.LoadingBar(canvas, platform::Tr("Starting up"));
  // The target is given as a build index read from the scene table, not as a number written here.
  initializer->SceneToLoadIndex = SceneTable::Of(SceneKind::kPreloading).buildIndex;
  // The bar and the target are set before the initializer is handed over, so a callback that comes
  // at once finds both.
  flow.AddComponent<platform::PrivacySplash>()->callback = initializer;
  MenuAutopilot::Create(scene);  // for the privacy step of a first start
}

}  // namespace

platform::SceneBuilder SplashScreen::Builder() {
  return platform::WholeSceneBuilder(Build);
}

}  // namespace busline
