/*
 * Two routines fill progress bars a frame at a time: one follows a background scene load, the
 * other counts game time up to a given wait. Both write to the manager's screen references, held
 * by const reference, and report back through callbacks.
 */
#include "session/LoadingBars.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/core/AsyncOperation.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

// Progress is divided by this, so a load standing at 0.45 shows a half-full bar and one at 0.9 a
// full one.
constexpr float kLoadedProgress = 0.9f;  // where a background load stands once it is built
constexpr float kHalfway = 0.5f;
constexpr float kPreparingAdAfter = 1.0f;

}  // namespace

platform::Routine LoadingBars::LoadScene(std::string targetScene, std::function<void()> halfway) {
  const std::shared_ptr<platform::AsyncOperation> load =
      platform::SceneManager::LoadSceneAsync(targetScene);
  if (!load) {
    spdlog::error("Manager: there is no scene \"{}\" to load; play goes on here", targetScene);
    co_return;
  }
  SceneRefs::SetActive(screens.loading, true);
  bool halfwayPassed = false;
  while (!load->isDone()) {
    const float fill = std::clamp(load->progress() / kLoadedProgress, 0.0f, 1.0f);
    SceneRefs::SetProgress(screens.loadingBar, screens.loadingPer, fill);
    if (!halfwayPassed && fill > kHalfway) {
      halfwayPassed = true;
      halfway();
    }
    co_await platform::NextFrame();
  }
}

platform::Routine LoadingBars::Preparing(float waitTime, std::function<void()> afterASecond,
                                         std::function<void()> action) {
  float fill = 0.0f;
  SceneRefs::SetFill(screens.loadingAdBarFiller, fill);
  SceneRefs::SetActive(screens.loadingAdPanel, true);
  float elapsed = 0.0f;
  bool secondPassed = false;
  while (fill < 1.0f) {
    // With a wait of 3, an elapsed 1.5 gives 0.5. The time comes from the scaled clock, so the bar
    // stands still while the game is paused.
    fill = std::clamp(elapsed / waitTime, 0.0f, 1.0f);
    SceneRefs::SetFill(screens.loadingAdBarFiller, fill);
    elapsed += platform::Time::deltaTime();
    if (!secondPassed && elapsed > kPreparingAdAfter) {
      secondPassed = true;
      afterASecond();
    }
    co_await platform::NextFrame();
  }
  // The panel goes before the action runs, so hiding it cannot undo anything the action shows.
  SceneRefs::SetActive(screens.loadingAdPanel, false);
  action();
}

}  // namespace busline
