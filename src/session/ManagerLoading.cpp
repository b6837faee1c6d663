// The session manager's screen fades, the scene-loading bar and the preparing bars shown
// between rides and tasks, over the parts that run them.
#include <string>
#include <utility>

#include "audio/SoundBase.h"
#include "platform/core/Time.h"
#include "session/Manager.h"

namespace busline {

namespace {

// Puts waiting times on the screen: the three fades differ only in the limit they pass to
// StartFade, and the loading calls hand a bar routine the work to do around it. None of the
// loading methods is a coroutine itself, so their own lines run at the call and the caller must
// start the routine they return.
constexpr float kFade = 1.25f;
constexpr float kFadeLong = 2.1f;
constexpr float kFadeShort = 0.85f;
constexpr float kNextTaskWait = 1.5f;
constexpr float kNextRideWait = 3.0f;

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

void Manager::StartFade(float limit, bool fadeAway) {
  screenFade.Start(fadeImage, limit, fadeAway);
}

platform::Routine Manager::LoadAsync(std::string targetScene) {
  if (SoundBase* effects = SoundBase::_instance.Get()) {
    effects->Stop();
  }
  ClickSound();
  // Built before targetScene is moved from, and copied into the callback. From "City" to "Menu" it
  // reads "City_LoadingMenu".
  const std::string placement = sceneName + "_Loading" + targetScene;
  return bars.LoadScene(std::move(targetScene),
                        [this, placement] { payments.ShowInterstitialUnlessRewarded(placement); });
}

platform::Routine Manager::Loading(std::function<void()> action) {
  return bars.Preparing(
      kNextRideWait,
      [this] { payments.ShowInterstitialUnlessRewarded(sceneName + "_Loading_NextRide"); },
      std::move(action));
}

platform::Routine Manager::LoadingNextTask(std::function<void()> action) {
  platform::Time::SetTimeScale(1.0f);
  // Half the wait of a new ride, and an empty callback in place of the interstitial.
  return bars.Preparing(
      kNextTaskWait, [] {}, std::move(action));
}

}  // namespace busline
