/*
 * Collects input events in pending state and publishes them once per frame, so that game code
 * reads the same values throughout a frame. The Set and Add methods write only the pending side,
 * and Sample copies it to the side that the getters read. Held states and positions carry over
 * from frame to frame, while press and release edges and scroll are used up by each sample.
 */
#include "platform/core/Input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/InputBindings.h"

namespace platform {

float Input::GetAxis(std::string_view name) {
  const InputBindings& bindings = InputBindings::Active();
  // Opposite directions cancel: with both keys held the axis reads 1 - 1 = 0.
  const auto axis = [&bindings](InputAction negative, InputAction positive) {
    return bindings.Value(positive) - bindings.Value(negative);
  };
  if (name == "Mouse X") {
    return pointerDelta.x * kPointerAxisScale;
  }
  if (name == "Mouse Y") {
    return pointerDelta.y * kPointerAxisScale;
  }
  if (name == "Horizontal") {
    return axis(InputAction::WalkLeft, InputAction::WalkRight);
  }
  if (name == "Vertical") {
    return axis(InputAction::WalkBack, InputAction::WalkForward);
  }
  return 0.0f;
}

std::vector<Pointer> Input::Pointers() {
  std::vector<Pointer> down;
  for (const Touch& touch : touches) {
    if (touch.phase != TouchPhase::Ended) {
      down.push_back({touch.fingerId, touch.position, touch.phase == TouchPhase::Began});
    }
  }
  // The mouse counts only while its button is held, and not when a finger drives it, or one touch
  // would appear twice.
  if (pointerHeld && !pointerFromTouch) {
    down.push_back({kMousePointerId, pointer, pointerPressed});
  }
  return down;
}

void Input::SetKey(KeyCode key, bool down) {
  const std::size_t i = Index(key);
  // Only a change of state makes an edge, so repeated down events for a held key do not count as
  // new presses. The old state must be compared before it is overwritten below.
  if (down && !pendingHeld[i]) {
    pendingPressed[i] = true;
  } else if (!down && pendingHeld[i]) {
    pendingReleased[i] = true;
  }
  pendingHeld[i] = down;
}

void Input::SetPointer(glm::vec2 position, bool down, bool fromTouch) {
  if (down && !pendingPointerHeld) {
    pendingPointerPressed = true;
  } else if (!down && pendingPointerHeld) {
    pendingPointerReleased = true;
  }
  pendingPointerHeld = down;
  pendingPointer = position;
  pendingPointerFromTouch = fromTouch;
}

void Input::SetTouch(std::int64_t fingerId, glm::vec2 position, bool down) {
  const auto known =
      std::find_if(pendingTouches.begin(), pendingTouches.end(),
                   [fingerId](const PendingTouch& t) { return t.fingerId == fingerId; });
  if (known == pendingTouches.end()) {
    if (down) {  // a lift of a finger never seen down (pressed before the window opened) is noise
      pendingTouches.push_back({fingerId, position, true, true});
    }
    return;
  }
  known->position = position;
  known->down = down;
}

void Input::AddScroll(glm::vec2 notches) {
  // A single NaN would spoil the sum for the whole frame, so the event is dropped, both components
  // together.
  if (!std::isnan(notches.x) && !std::isnan(notches.y)) {
    pendingScroll += notches;
  }
}

void Input::SetGamepadAxis(GamepadAxis axis, float value) {
  const float low =
      axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger ? 0.0f : -1.0f;
  pendingAxes[AxisIndex(axis)] = std::isnan(value) ? 0.0f : std::clamp(value, low, 1.0f);
}

// Relies on the gamepad buttons standing together in KeyCode. Going through SetKey gives each held
// button a release edge in the next sample; buttons already up are unaffected.
void Input::ReleaseGamepad() {
  for (std::size_t i = Index(KeyCode::GamepadSouth); i <= Index(KeyCode::GamepadDpadRight); ++i) {
    SetKey(static_cast<KeyCode>(i), false);
  }
  pendingAxes = AxisSet{};
}

// Clears the published and the pending side without making release edges. A key held at this
// moment counts as newly pressed at its next down event.
void Input::Reset() {
  held = pressed = released = pendingHeld = pendingPressed = pendingReleased = KeySet{};
  axes = pendingAxes = AxisSet{};
  touches.clear();
  pendingTouches.clear();
  pointer = pendingPointer = pointerDelta = sampledPointer = glm::vec2(0.0f);
  scroll = pendingScroll = glm::vec2(0.0f);
  pointerHeld = pointerPressed = pointerReleased = false;
  pendingPointerHeld = pendingPointerPressed = pendingPointerReleased = false;
  pointerFromTouch = pendingPointerFromTouch = false;
}

void Input::Sample() {
  // A press and release between two frames still shows as a press in one frame.
  held = pendingHeld;
  pressed = pendingPressed;
  released = pendingReleased;
  pendingPressed = pendingReleased = KeySet{};
  axes = pendingAxes;
  // Taken before sampledPointer moves on, otherwise the motion would always be zero.
  pointerDelta = pendingPointer - sampledPointer;
  sampledPointer = pendingPointer;
  pointer = pendingPointer;
  pointerHeld = pendingPointerHeld;
  pointerPressed = pendingPointerPressed;
  pointerReleased = pendingPointerReleased;
  pointerFromTouch = pendingPointerFromTouch;
  pendingPointerPressed = pendingPointerReleased = false;
  scroll = std::exchange(pendingScroll, glm::vec2(0.0f));
  SampleTouches();
}

void Input::SampleTouches() {
  std::vector<Touch> now;
  now.reserve(pendingTouches.size());
  for (const PendingTouch& finger : pendingTouches) {
    // The touches still hold the previous frame here, so a finger going from x 100 to 112 gets a
    // delta of 12 and the phase Moved.
    const auto before = std::find_if(touches.begin(), touches.end(), [&finger](const Touch& t) {
      return t.fingerId == finger.fingerId;
    });
    const glm::vec2 delta =
        before == touches.end() ? glm::vec2(0.0f) : finger.position - before->position;
    TouchPhase phase = TouchPhase::Stationary;
    if (!finger.down) {
      phase = TouchPhase::Ended;
    } else if (finger.began) {
      phase = TouchPhase::Began;
    } else if (delta != glm::vec2(0.0f)) {
      phase = TouchPhase::Moved;
    }
    now.push_back({finger.fingerId, finger.position, delta, phase});
  }
  touches = std::move(now);
  // A lifted finger has now been reported once as Ended, so it is forgotten and will be absent
  // from the next sample.
  std::erase_if(pendingTouches, [](const PendingTouch& t) { return !t.down; });
  for (PendingTouch& finger : pendingTouches) {
    finger.began = false;
  }
}

}  // namespace platform
