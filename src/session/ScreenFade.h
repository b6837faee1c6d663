// The driving session's fade of the whole screen to black and back, a part of the session
// manager: one fade runs at a time, and a new one replaces it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

namespace busline {

class ScreenFade {
 public:
  // `runner` runs the fade's routine; the manager owns both it and this part.
  explicit ScreenFade(platform::Component& owner) : runner(owner) {}

  // Over `image` (nothing without one): the alpha starts at `limit`, so a limit above 1 holds
  // the screen black for its excess and then clears it over one second.
  void Start(const platform::Ref<platform::Image>& image, float limit, bool fadeAway);

 private:
  platform::Routine Fade(platform::Ref<platform::Image> image, float limit, bool fadeAway);

  platform::Component& runner;
  platform::RoutineHandle running;
};

}  // namespace busline
