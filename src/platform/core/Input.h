// The input state of the current frame: keys, gamepad buttons and axes, the pointer and the
// fingers on a touch screen. The window layer (or a test, or the autopilot) feeds events in;
// Engine::Frame samples them once per frame.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// Keyboard keys, then gamepad buttons (named by their place, as controllers label them
// differently). New codes go before Count so that stored values keep their meaning.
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
  B,
  E,
  F,
  G,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  Q,
  R,
  T,
  U,
  V,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Tab,
  Backspace,
  RightShift,
  LeftControl,
  RightControl,
  GamepadSouth,  // A on an Xbox pad, cross on a PlayStation pad
  GamepadEast,
  GamepadWest,
  GamepadNorth,
  GamepadBack,
  GamepadStart,
  GamepadLeftShoulder,
  GamepadRightShoulder,
  GamepadDpadUp,
  GamepadDpadDown,
  GamepadDpadLeft,
  GamepadDpadRight,
  Count
};

// Sticks read -1..1 (x right, y down, as SDL reports them); triggers read 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A finger on the screen; positions are drawable pixels, origin top-left, y down.
struct Touch {
  std::int64_t fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Anything pressing the screen this frame: a finger, or the mouse with its button down.
struct Pointer {
  std::int64_t id = 0;  // the finger's id, or Input::kMousePointerId
  glm::vec2 position{0.0f};
  bool pressedThisFrame = false;
};

class Input {
 public:
  // Pixels of pointer motion per unit of the "Mouse X" / "Mouse Y" axes.
  static constexpr float kPointerAxisScale = 0.1f;
  static constexpr std::int64_t kMousePointerId = -1;

  static bool GetKey(KeyCode key) { return held[Index(key)]; }
  static bool GetKeyDown(KeyCode key) { return pressed[Index(key)]; }
  static bool GetKeyUp(KeyCode key) { return released[Index(key)]; }
  // The press of `key` has been answered (a button it clicked): GetKeyDown reads false for the
  // rest of the frame, so that one key press does one thing even when its answer uncovers a
  // second control that takes the same key.
  static void UseKeyDown(KeyCode key) { pressed[Index(key)] = false; }
  // "Mouse X" and "Mouse Y": the pointer's motion this frame; "Horizontal" and "Vertical": the
  // walking bindings (arrows and WASD as -1, 0 or 1, the left stick in between). Any other name
  // reads 0.
  static float GetAxis(std::string_view name);
  static float GetGamepadAxis(GamepadAxis axis) { return axes[AxisIndex(axis)]; }

  static bool GetMouseButton() { return pointerHeld; }
  static bool GetMouseButtonDown() { return pointerPressed; }
  static bool GetMouseButtonUp() { return pointerReleased; }
  static glm::vec2 mousePosition() { return pointer; }
  // The wheel's turn this frame: y up (away from the player) positive, x right positive, in
  // notches (a smooth wheel or touchpad gives fractions).
  static glm::vec2 mouseScrollDelta() { return scroll; }

  // Fingers of this frame, those lifted since the last one included (phase Ended).
  static int touchCount() { return static_cast<int>(touches.size()); }
  static const Touch& GetTouch(int index) { return touches.at(static_cast<std::size_t>(index)); }
  // The fingers still down and the mouse while its button is held. A mouse that SDL made up
  // from a finger is left out: the finger is there already.
  static std::vector<Pointer> Pointers();

  // Feeding side: events since the last frame.
  static void SetKey(KeyCode key, bool down);
  // `fromTouch`: the window system drives the mouse from a finger (kept for the UI's clicks).
  static void SetPointer(glm::vec2 position, bool down, bool fromTouch = false);
  static void SetTouch(std::int64_t fingerId, glm::vec2 position, bool down);
  // Adds a turn of the wheel; the turns between two frames add up.
  static void AddScroll(glm::vec2 notches);
  // Clamped to the axis's range; NaN reads as 0.
  static void SetGamepadAxis(GamepadAxis axis, float value);
  // A controller went away: its buttons are let go and its axes centred.
  static void ReleaseGamepad();
  static void Reset();

 private:
  friend class Engine;
  static void Sample();
  static void SampleTouches();
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  static std::size_t AxisIndex(GamepadAxis axis) { return static_cast<std::size_t>(axis); }

  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  static constexpr std::size_t kAxes = static_cast<std::size_t>(GamepadAxis::Count);
  using KeySet = std::array<bool, kKeys>;
  using AxisSet = std::array<float, kAxes>;

  struct PendingTouch {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};
    bool down = true;
    bool began = true;  // not sampled yet
  };

  static inline KeySet held{}, pressed{}, released{};
  static inline KeySet pendingHeld{}, pendingPressed{}, pendingReleased{};
  static inline AxisSet axes{}, pendingAxes{};
  static inline std::vector<Touch> touches;
  static inline std::vector<PendingTouch> pendingTouches;
  static inline glm::vec2 pointer{0.0f}, pendingPointer{0.0f}, pointerDelta{0.0f};
  static inline glm::vec2 sampledPointer{0.0f};
  static inline glm::vec2 scroll{0.0f}, pendingScroll{0.0f};
  static inline bool pointerHeld = false, pointerPressed = false, pointerReleased = false;
  static inline bool pendingPointerHeld = false, pendingPointerPressed = false,
                     pendingPointerReleased = false;
  static inline bool pointerFromTouch = false, pendingPointerFromTouch = false;
};

}  // namespace platform
