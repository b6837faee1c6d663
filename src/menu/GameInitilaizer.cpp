#include "menu/GameInitilaizer.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "uikit/SceneRefs.h"

namespace busline {

void GameInitilaizer::OnPolicyAccepted() {
  StartRoutine(LoadNextLevel());
}

// The scene is asked for in the frame after the bar is full, so the full bar is seen.
platform::Routine GameInitilaizer::LoadNextLevel() {
  float progress = 0.0f;
  while (progress < 1.0f) {
    progress += platform::Time::deltaTime() / LoadingDuration;
    SceneRefs::SetFill(LoadingBar, progress);
    co_await platform::NextFrame();
  }
  platform::SceneManager::LoadScene(SceneToLoadIndex);
}

}  // namespace busline
