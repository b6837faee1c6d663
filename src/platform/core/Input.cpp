#include "platform/core/Input.h"

namespace platform {

float Input::GetAxis(std::string_view name) {
  auto keyAxis = [](KeyCode negative, KeyCode negativeAlt, KeyCode positive, KeyCode positiveAlt) {
    const float minus = (GetKey(negative) || GetKey(negativeAlt)) ? 1.0f : 0.0f;
    const float plus = (GetKey(positive) || GetKey(positiveAlt)) ? 1.0f : 0.0f;
    return plus - minus;
  };
  if (name == "Mouse X") {
    return pointerDelta.x * kPointerAxisScale;
  }
  if (name == "Mouse Y") {
    return pointerDelta.y * kPointerAxisScale;
  }
  if (name == "Horizontal") {
    return keyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  }
  if (name == "Vertical") {
    return keyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  }
  return 0.0f;
}

void Input::SetKey(KeyCode key, bool down) {
  const std::size_t i = Index(key);
  if (down && !pendingHeld[i]) {
    pendingPressed[i] = true;
  } else if (!down && pendingHeld[i]) {
    pendingReleased[i] = true;
  }
  pendingHeld[i] = down;
}

void Input::SetPointer(glm::vec2 position, bool down) {
  if (down && !pendingPointerHeld) {
    pendingPointerPressed = true;
  } else if (!down && pendingPointerHeld) {
    pendingPointerReleased = true;
  }
  pendingPointerHeld = down;
  pendingPointer = position;
}

void Input::Reset() {
  held = pressed = released = pendingHeld = pendingPressed = pendingReleased = KeySet{};
  pointer = pendingPointer = pointerDelta = sampledPointer = glm::vec2(0.0f);
  pointerHeld = pointerPressed = pointerReleased = false;
  pendingPointerHeld = pendingPointerPressed = pendingPointerReleased = false;
}

void Input::Sample() {
  // A press and release between two frames still shows as a press in one frame.
  held = pendingHeld;
  pressed = pendingPressed;
  released = pendingReleased;
  pendingPressed = pendingReleased = KeySet{};
  pointerDelta = pendingPointer - sampledPointer;
  sampledPointer = pendingPointer;
  pointer = pendingPointer;
  pointerHeld = pendingPointerHeld;
  pointerPressed = pendingPointerPressed;
  pointerReleased = pendingPointerReleased;
  pendingPointerPressed = pendingPointerReleased = false;
}

}  // namespace platform
