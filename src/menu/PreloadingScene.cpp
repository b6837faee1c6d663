/*
 * Closes a share of the bar's remaining gap each frame, then hands over to a routine that loads
 * the menu scene, with loadScene as the latch between the two.
 */
#include "menu/PreloadingScene.h"

#include <algorithm>
#include <memory>

#include "menu/Main.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "state/SceneTable.h"
#include "uikit/SceneRefs.h"

namespace busline {

void PreloadingScene::Update() {
  if (!loadingBar) {
    return;
  }
  float fill = loadingBar->fillAmount();
  // At waitTime 2.5 a frame of 0.02 s closes 0.05 of the gap, so 0.50 becomes 0.525. The clamp
  // keeps a long frame from carrying the bar past full.
  fill += (1.0f - fill) * std::clamp(waitTime * platform::Time::deltaTime(), 0.0f, 1.0f);
  loadingBar->SetFillAmount(fill);
  if (fill >= kNearlyFull && loadScene) {
    loadingBar->SetFillAmount(1.0f);
    StartRoutine(LoadAsync(SceneTable::Name(SceneKind::kMenu)));
  }
}

platform::Routine PreloadingScene::LoadAsync(std::string sceneName) {
  // Cleared before the first wait, or the next Update would start a second load.
  loadScene = false;
  const std::shared_ptr<platform::AsyncOperation> load =
      platform::SceneManager::LoadSceneAsync(sceneName);
  SceneRefs::SetActive(loading, true);
  while (load && !load->isDone()) {
    co_await platform::NextFrame();
  }
}

}  // namespace busline
