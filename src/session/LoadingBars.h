// The driving session's bars, a part of the session manager: the scene-loading bar while the
// next scene builds in the background, and the preparing bar between rides and tasks.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Routine.h"
#include "session/ManagerScene.h"

namespace busline {

class LoadingBars {
 public:
  // The bars are the manager's scene references; the manager owns them and this part.
  explicit LoadingBars(const ManagerScene& manager) : screens(manager) {}

  // Fills the loading bar as `targetScene` loads; `halfway` runs once, when it is half full.
  // Nothing is shown for a scene that does not exist.
  platform::Routine LoadScene(std::string targetScene, std::function<void()> halfway);
  // Fills the preparing bar over `waitTime` of game time; `afterASecond` runs once a second in,
  // `action` once the bar is full.
  platform::Routine Preparing(float waitTime, std::function<void()> afterASecond,
                              std::function<void()> action);

 private:
  const ManagerScene& screens;
};

}  // namespace busline
