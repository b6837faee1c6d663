// The input state of the current frame: keys, the pointer and the pointer axes. The window layer
// (or a test, or the autopilot) feeds events in; Engine::Frame samples them once per frame.
#pragma once

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

namespace platform {

enum class KeyCode {
  None,
  Escape,  // also the back key of a phone
  Space,
  Return,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  W,
  A,
  S,
  D,
  H,
  C,
  P,
  LeftShift,
  Count
};

class Input {
 public:
  // Pixels of pointer motion per unit of the "Mouse X" / "Mouse Y" axes.
  static constexpr float kPointerAxisScale = 0.1f;

  static bool GetKey(KeyCode key) { return held[Index(key)]; }
  static bool GetKeyDown(KeyCode key) { return pressed[Index(key)]; }
  static bool GetKeyUp(KeyCode key) { return released[Index(key)]; }
  // "Mouse X" and "Mouse Y": the pointer's motion this frame; "Horizontal" and "Vertical": the
  // arrow and WASD keys as -1, 0 or 1. Any other name reads 0.
  static float GetAxis(std::string_view name);

  static bool GetMouseButton() { return pointerHeld; }
  static bool GetMouseButtonDown() { return pointerPressed; }
  static bool GetMouseButtonUp() { return pointerReleased; }
  static glm::vec2 mousePosition() { return pointer; }

  // Feeding side: events since the last frame.
  static void SetKey(KeyCode key, bool down);
  static void SetPointer(glm::vec2 position, bool down);
  static void Reset();

 private:
  friend class Engine;
  static void Sample();
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  using KeySet = std::array<bool, kKeys>;

  static inline KeySet held{}, pressed{}, released{};
  static inline KeySet pendingHeld{}, pendingPressed{}, pendingReleased{};
  static inline glm::vec2 pointer{0.0f}, pendingPointer{0.0f}, pointerDelta{0.0f};
  static inline glm::vec2 sampledPointer{0.0f};
  static inline bool pointerHeld = false, pointerPressed = false, pointerReleased = false;
  static inline bool pendingPointerHeld = false, pendingPointerPressed = false,
                     pendingPointerReleased = false;
};

}  // namespace platform
