// The session manager's screen fades, the scene-loading bar and the preparing bars shown
// between rides and tasks.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "audio/SoundBase.h"
#include "platform/ads/AdKit.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "session/Manager.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

constexpr float kFade = 1.25f;
constexpr float kFadeLong = 2.1f;
constexpr float kFadeShort = 0.85f;
constexpr float kLoadedProgress = 0.9f;  // where a background load stands once it is built
constexpr float kNextTaskWait = 1.5f;
constexpr float kNextRideWait = 3.0f;
constexpr float kPreparingAdAfter = 1.0f;

}  // namespace

void Manager::FadeImage(bool fadeAway) {
  StartFade(kFade, fadeAway);
}

void Manager::FadeImageLong(bool fadeAway) {
  StartFade(kFadeLong, fadeAway);
}

void Manager::FadeImageShort(bool fadeAway) {
  StartFade(kFadeShort, fadeAway);
}

// Two fades on one image would fight over its colour and the first to end would switch the
// other off half-way, so a new fade replaces the one running.
void Manager::StartFade(float limit, bool fadeAway) {
  if (!fadeImage) {
    return;
  }
  StopRoutine(fade);
  fade = StartRoutine(Fade(limit, fadeAway));
}

// The alpha starts at the limit, so a limit above 1 holds the screen black for its excess and
// then clears it over one second.
platform::Routine Manager::Fade(float limit, bool fadeAway) {
  fadeImage->gameObject().SetActive(true);
  float alpha = fadeAway ? limit : 0.0f;
  while (fadeAway ? alpha >= 0.0f : alpha <= limit) {
    fadeImage->color = glm::vec4(0.0f, 0.0f, 0.0f, std::clamp(alpha, 0.0f, 1.0f));
    alpha += fadeAway ? -platform::Time::deltaTime() : platform::Time::deltaTime();
    co_await platform::NextFrame();
  }
  fadeImage->gameObject().SetActive(false);
}

void Manager::ShowInterstitialUnlessRewarded(const std::string& placement) {
  if (rewardedShown) {
    rewardedShown = false;
  } else {
    platform::AdKit::Get().ShowInterstitial(placement);
  }
}

platform::Routine Manager::LoadAsync(std::string targetScene) {
  if (SoundBase* effects = SoundBase::_instance.Get()) {
    effects->Stop();
  }
  ClickSound();
  const std::shared_ptr<platform::AsyncOperation> load =
      platform::SceneManager::LoadSceneAsync(targetScene);
  if (!load) {
    spdlog::error("Manager: there is no scene \"{}\" to load; play goes on here", targetScene);
    co_return;
  }
  SceneRefs::SetActive(loading, true);
  bool adTaken = false;
  while (!load->isDone()) {
    const float fill = std::clamp(load->progress() / kLoadedProgress, 0.0f, 1.0f);
    SceneRefs::SetProgress(loadingBar, loadingPer, fill);
    if (!adTaken && fill > 0.5f) {
      adTaken = true;
      ShowInterstitialUnlessRewarded(sceneName + "_Loading" + targetScene);
    }
    co_await platform::NextFrame();
  }
}

platform::Routine Manager::Loading(std::function<void()> action) {
  return PreparingBar(kNextRideWait, true, std::move(action));
}

platform::Routine Manager::LoadingNextTask(std::function<void()> action) {
  platform::Time::SetTimeScale(1.0f);
  return PreparingBar(kNextTaskWait, false, std::move(action));
}

platform::Routine Manager::PreparingBar(float waitTime, bool offerAd,
                                        std::function<void()> action) {
  float fill = 0.0f;
  SceneRefs::SetFill(loadingAdBarFiller, fill);
  SceneRefs::SetActive(loadingAdPanel, true);
  float elapsed = 0.0f;
  bool adTaken = false;
  while (fill < 1.0f) {
    fill = std::clamp(elapsed / waitTime, 0.0f, 1.0f);
    SceneRefs::SetFill(loadingAdBarFiller, fill);
    elapsed += platform::Time::deltaTime();
    if (!adTaken && elapsed > kPreparingAdAfter) {
      adTaken = true;
      if (offerAd) {
        ShowInterstitialUnlessRewarded(sceneName + "_Loading_NextRide");
      }
    }
    co_await platform::NextFrame();
  }
  SceneRefs::SetActive(loadingAdPanel, false);
  action();
}

}  // namespace busline
