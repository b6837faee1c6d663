// Scaling UI objects over time (ride cards shrinking away, panels popping up). Tweens run in game
// time, so a time scale of 0 holds each one where it is.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

namespace platform {

class GameObject;

struct TweenHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const TweenHandle&) const = default;
};

class Tween {
 public:
  // Scales `target`'s Transform from its local scale now to `scale` over `seconds` of game
  // time, starting with the next frame, then calls `onComplete`. A scale tween already running
  // on the object is cancelled. The tween goes on while the object is hidden; if the object is
  // destroyed, the tween ends without its callback.
  static TweenHandle ScaleTo(GameObject& target, glm::vec3 scale, float seconds,
                             std::function<void()> onComplete = {});
  // Stops a running tween where it is, without its callback; anything else is ignored.
  static void Cancel(TweenHandle handle);
  static bool IsRunning(TweenHandle handle);
};

}  // namespace platform
