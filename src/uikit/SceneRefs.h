// Writes to designer-set scene references that a scene may leave unset (a HUD without a ride
// counter, a scene without a task panel): an empty reference is skipped. And reward actions that
// outlive their scene safely, and a screen's button wiring written as a table.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace busline {

class SceneRefs {
 public:
  static void SetActive(const platform::Ref<platform::GameObject>& object, bool active);
  static void SetText(const platform::Ref<platform::Text>& text, const std::string& value);
  static void SetFill(const platform::Ref<platform::Image>& image, float fill);
  // A loading bar filled to `fill` and its percentage beside it ("45%"), rounded to the nearest
  // whole number, halves to even.
  static void SetProgress(const platform::Ref<platform::Image>& bar,
                          const platform::Ref<platform::Text>& percent, float fill);

  // A reward-video action on `component`: the reward may arrive once the scene that asked for it
  // is gone, and is then dropped.
  template <class T>
  static std::function<void()> WhileAlive(T* component, std::function<void(T&)> action) {
    return [target = platform::Ref<T>(component), action = std::move(action)] {
      if (T* live = target.Get()) {
        action(*live);
      }
    };
  }

  // One row of a screen's wiring: pressing the button at `path` under the screen's canvas
  // ("Pause/Resume", the path a player's press and the README's control list use) calls `action`
  // on the screen's controller, so that the table reads like the screen.
  template <class T>
  struct Press {
    std::string_view path;
    std::function<void(T&)> action;
  };
  template <class T>
  static void Wire(platform::GameObject& canvas, T* controller,
                   std::initializer_list<Press<T>> presses) {
    // Each row's button calls its action for as long as the controller lives.
    for (const Press<T>& press : presses) {
      ButtonAt(canvas, press.path).onClick.AddListener(WhileAlive<T>(controller, press.action));
    }
  }
  // The button at `path` under `root`, shown or hidden; asserts that there is one.
  static platform::Button& ButtonAt(platform::GameObject& root, std::string_view path);
};

}  // namespace busline
