#include "session/ScreenFade.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace busline {

// Two fades on one image would fight over its colour and the first to end would switch the
// other off half-way, so a new fade replaces the one running.
void ScreenFade::Start(const platform::Ref<platform::Image>& image, float limit, bool fadeAway) {
  if (!image) {
    return;
  }
  runner.StopRoutine(running);
  running = runner.StartRoutine(Fade(image, limit, fadeAway));
}

platform::Routine ScreenFade::Fade(platform::Ref<platform::Image> image, float limit,
                                   bool fadeAway) {
  image->gameObject().SetActive(true);
  float alpha = fadeAway ? limit : 0.0f;
  while (fadeAway ? alpha >= 0.0f : alpha <= limit) {
    image->color = glm::vec4(0.0f, 0.0f, 0.0f, std::clamp(alpha, 0.0f, 1.0f));
    alpha += fadeAway ? -platform::Time::deltaTime() : platform::Time::deltaTime();
    co_await platform::NextFrame();
  }
  image->gameObject().SetActive(false);
}

}  // namespace busline
