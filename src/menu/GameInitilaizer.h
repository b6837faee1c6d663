// The splash scene's bar: once the player has accepted the privacy policy it fills over a fixed
// time, then the next scene of the build (the preloading scene) is loaded.
#pragma once

#include "platform/ads/SplashCallback.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace busline {

class GameInitilaizer : public platform::SplashCallback {
 public:
  platform::Ref<platform::Image> LoadingBar;
  float LoadingDuration = 7.0f;  // seconds the bar takes to fill
  int SceneToLoadIndex = 1;      // the build index of the preloading scene

  void OnPolicyAccepted() override;

 private:
  platform::Routine LoadNextLevel();
};

}  // namespace busline
