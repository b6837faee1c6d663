// The preloading scene's bar: it eases towards full every frame and, once nearly there, "Main"
// is loaded in the background while the bar stays full.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace busline {

class PreloadingScene : public platform::Component {
 public:
  static constexpr float kNearlyFull = 0.99f;

  platform::Ref<platform::GameObject> loading;  // shown while "Main" loads
  platform::Ref<platform::Image> loadingBar;
  float waitTime = 2.5f;  // the share of the remaining gap each second closes
  bool loadScene = true;  // cleared when the load starts, so that it starts once

 protected:
  void OnEnable() override { loadScene = true; }
  void Update() override;

 private:
  platform::Routine LoadAsync(std::string sceneName);
};

}  // namespace busline
