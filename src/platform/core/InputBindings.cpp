/*
 * Answers whether an action is held or pressed, and how far its axis is pushed, by looking the
 * action up in a table of bindings and asking Input about each key. Defaults fills that table,
 * Rebind replaces one action's lists outright, and Assign edits a single place while settling
 * clashes with other actions. Choose makes a table the shared active one and then offers it to the
 * keeper. Keys and actions also convert to and from names, ignoring case.
 */
#include "platform/core/InputBindings.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace platform {

namespace {

using K = KeyCode;

// Order matters: NameOf returns the first entry for a key, so the preferred spelling must come
// before its alternatives. The size must equal the number of entries, since a larger one would add
// an entry with an empty name.
constexpr std::array<std::pair<KeyCode, std::string_view>, 82> kKeyNames{{
    {K::Escape, "Escape"},
    {K::Space, "Space"},
    {K::Return, "Return"},
    {K::UpArrow, "Up"},
    {K::DownArrow, "Down"},
    {K::LeftArrow, "Left"},
    {K::RightArrow, "Right"},
    {K::Tab, "Tab"},
    {K::Backspace, "Backspace"},
    {K::LeftShift, "Left Shift"},
    {K::RightShift, "Right Shift"},
    {K::LeftControl, "Left Ctrl"},
    {K::RightControl, "Right Ctrl"},
    {K::A, "A"},
    {K::B, "B"},
    {K::C, "C"},
    {K::D, "D"},
    {K::E, "E"},
    {K::F, "F"},
    {K::G, "G"},
    {K::H, "H"},
    {K::I, "I"},
    {K::J, "J"},
    {K::K, "K"},
    {K::L, "L"},
    {K::M, "M"},
    {K::N, "N"},
    {K::O, "O"},
    {K::P, "P"},
    {K::Q, "Q"},
    {K::R, "R"},
    {K::S, "S"},
    {K::T, "T"},
    {K::U, "U"},
    {K::V, "V"},
    {K::W, "W"},
    {K::X, "X"},
    {K::Y, "Y"},
    {K::Z, "Z"},
    {K::Alpha0, "0"},
    {K::Alpha1, "1"},
    {K::Alpha2, "2"},
    {K::Alpha3, "3"},
    {K::Alpha4, "4"},
    {K::Alpha5, "5"},
    {K::Alpha6, "6"},
    {K::Alpha7, "7"},
    {K::Alpha8, "8"},
    {K::Alpha9, "9"},
    {K::F1, "F1"},
    {K::F2, "F2"},
    {K::F3, "F3"},
    {K::F4, "F4"},
    {K::F5, "F5"},
    {K::F6, "F6"},
    {K::F7, "F7"},
    {K::F8, "F8"},
    {K::F9, "F9"},
    {K::F10, "F10"},
    {K::F11, "F11"},
    {K::F12, "F12"},
    {K::GamepadSouth, "Gamepad South"},
    {K::GamepadEast, "Gamepad East"},
    {K::GamepadWest, "Gamepad West"},
    {K::GamepadNorth, "Gamepad North"},
    {K::GamepadBack, "Gamepad Back"},
    {K::GamepadStart, "Gamepad Start"},
    {K::GamepadLeftShoulder, "Gamepad Left Shoulder"},
    {K::GamepadRightShoulder, "Gamepad Right Shoulder"},
    {K::GamepadDpadUp, "Gamepad Up"},
    {K::GamepadDpadDown, "Gamepad Down"},
    {K::GamepadDpadLeft, "Gamepad Left"},
    {K::GamepadDpadRight, "Gamepad Right"},
    // Other spellings players write.
    {K::Escape, "Esc"},
    {K::Return, "Enter"},
    {K::Return, "Keypad Enter"},  // SDL's name for the number pad's: it works the menus as Return
    {K::UpArrow, "Up Arrow"},
    {K::DownArrow, "Down Arrow"},
    {K::LeftArrow, "Left Arrow"},
    {K::RightArrow, "Right Arrow"},
    {K::LeftControl, "Left Control"},
    {K::RightControl, "Right Control"},
}};

// Indexed by the value of InputAction, so the order must follow the enum.
constexpr std::array<std::string_view, static_cast<std::size_t>(InputAction::Count)> kActionNames{
    "SteerLeft", "SteerRight", "Throttle",  "Brake",       "Handbrake", "Horn", "Pause",
    "Camera",    "WalkLeft",   "WalkRight", "WalkForward", "WalkBack",  "Run",  "StartEngine"};

// The four-iterator std::equal also compares lengths, so "Up" does not match "Up Arrow".
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast is needed because tolower is undefined for negative char values other than EOF.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// Filled during static initialisation, so the initialisers of statics in other source files cannot
// count on it being ready.
InputBindings InputBindings::active = InputBindings::Defaults();

InputBindings InputBindings::Defaults() {
  using A = InputAction;
  using G = GamepadAxis;
  InputBindings b;
  // Steering and walking can share arrows, letters and stick because PlayedTogether never pairs
  // them.
  b.table[Index(A::SteerLeft)] = {{K::LeftArrow, K::A}, {}, AxisDirection{G::LeftX, -1.0f}};
  b.table[Index(A::SteerRight)] = {{K::RightArrow, K::D}, {}, AxisDirection{G::LeftX, 1.0f}};
  b.table[Index(A::Throttle)] = {{K::UpArrow, K::W}, {}, AxisDirection{G::RightTrigger, 1.0f}};
  b.table[Index(A::Brake)] = {{K::DownArrow, K::S}, {}, AxisDirection{G::LeftTrigger, 1.0f}};
  b.table[Index(A::Handbrake)] = {{K::Space}, {K::GamepadSouth}, std::nullopt};
  b.table[Index(A::Horn)] = {{K::H}, {K::GamepadNorth}, std::nullopt};
  b.table[Index(A::Pause)] = {{K::Escape}, {K::GamepadStart, K::GamepadBack}, std::nullopt};
  b.table[Index(A::Camera)] = {{K::C}, {K::GamepadWest}, std::nullopt};
  b.table[Index(A::WalkLeft)] = {{K::LeftArrow, K::A}, {}, AxisDirection{G::LeftX, -1.0f}};
  b.table[Index(A::WalkRight)] = {{K::RightArrow, K::D}, {}, AxisDirection{G::LeftX, 1.0f}};
  b.table[Index(A::WalkForward)] = {{K::UpArrow, K::W}, {}, AxisDirection{G::LeftY, -1.0f}};
  b.table[Index(A::WalkBack)] = {{K::DownArrow, K::S}, {}, AxisDirection{G::LeftY, 1.0f}};
  b.table[Index(A::Run)] = {{K::LeftShift}, {K::GamepadRightShoulder}, std::nullopt};
  // The pad's A and Start also work the handbrake and the pause: the engine-start button,
  // offered before the bus moves, takes their press first.
  b.table[Index(A::StartEngine)] = {
      {K::E, K::Return}, {K::GamepadSouth, K::GamepadStart}, std::nullopt};
  return b;
}

// Sorts the mixed list by kind. The keyboard list is replaced even by an empty one, so passing
// only buttons leaves the action no keyboard key; the axis stays as it was. Clashes with other
// actions are not looked for here, unlike in Assign.
void InputBindings::Rebind(InputAction action, const std::vector<KeyCode>& keys) {
  std::vector<KeyCode> keyboard;
  std::vector<KeyCode> buttons;
  for (const KeyCode key : keys) {
    (IsGamepadButton(key) ? buttons : keyboard).push_back(key);
  }
  Binding& binding = table[Index(action)];
  binding.keys = std::move(keyboard);
  if (!buttons.empty()) {
    binding.buttons = std::move(buttons);
  }
}

std::vector<KeyCode>& InputBindings::ListFor(Binding& binding, KeyCode key) {
  return IsGamepadButton(key) ? binding.buttons : binding.keys;
}

bool InputBindings::PlayedTogether(InputAction a, InputAction b) {
  using A = InputAction;
  // Bit flags, so Pause can belong to both moments and a shared moment shows as a non-zero AND.
  constexpr int kNone = 0, kDriving = 1, kWalking = 2;
  const auto moments = [](InputAction action) -> int {
    switch (action) {
      case A::WalkLeft:
      case A::WalkRight:
      case A::WalkForward:
      case A::WalkBack:
      case A::Run:
        return kWalking;
      case A::Pause:
        return kDriving | kWalking;
      case A::StartEngine:
        return kNone;
      // An action added to the enum counts as driving unless it gets a case of its own.
      default:
        return kDriving;
    }
  };
  return a != b && (moments(a) & moments(b)) != 0;
}

// Works in two passes: the first only reads and may refuse, the second edits, so a refusal leaves
// the table untouched. With the defaults, giving Horn's place 0 the key C hands H to Camera;
// giving Pause's place 0 LeftArrow hands Escape to both SteerLeft and WalkLeft.
InputBindings::Assignment InputBindings::Assign(InputAction action, std::size_t place,
                                                KeyCode key) {
  // Stays valid throughout, as the loops below change only other actions' lists.
  std::vector<KeyCode>& own = ListFor(table[Index(action)], key);
  const KeyCode old = place < own.size() ? own[place] : KeyCode::None;
  Assignment done;
  if (key == old) {
    done.taken = true;
    return done;
  }
  for (std::size_t i = 0; i < kActions; ++i) {
    const auto other = static_cast<InputAction>(i);
    const std::vector<KeyCode>& theirs = ListFor(table[i], key);
    if (PlayedTogether(action, other) &&
        std::find(theirs.begin(), theirs.end(), key) != theirs.end()) {
      done.others.push_back(other);
      // With no old key to offer, taking this one would empty the list. For example, C at Horn's
      // empty place 1 is refused because C is Camera's only key, and `others` then ends with
      // Camera.
      if (old == KeyCode::None && theirs.size() == 1) {
        return done;
      }
    }
  }
  done.taken = true;
  done.exchanged = done.others.empty() ? KeyCode::None : old;
  for (const InputAction other : done.others) {
    std::vector<KeyCode>& theirs = ListFor(table[Index(other)], key);
    const auto at = std::find(theirs.begin(), theirs.end(), key);
    // A list that already has the old key just drops the new one, which avoids holding the old key
    // twice.
    if (old == KeyCode::None || std::find(theirs.begin(), theirs.end(), old) != theirs.end()) {
      theirs.erase(at);
    } else {
      *at = old;
    }
  }
  // For example, W at place 0 of {UpArrow, W} gives {W, UpArrow}. At an empty place the list stays
  // as it is, so the key is not added twice.
  const auto already = std::find(own.begin(), own.end(), key);
  if (already != own.end()) {
    // Within its own list the key only changes places with the old one.
    if (old != KeyCode::None) {
      *already = old;
      own[place] = key;
    }
  } else if (old == KeyCode::None) {
    // Appends whatever `place` was, so place 5 of a one-key list lands at index 1.
    own.push_back(key);
  } else {
    own[place] = key;
  }
  return done;
}

bool InputBindings::Choose(InputBindings bindings) {
  // Moved first, so the keeper receives the new table and a failed Keep does not undo the choice.
  active = std::move(bindings);
  return !keeper || keeper->Keep(active);
}

bool InputBindings::Held(InputAction action) const {
  const Binding& b = binding(action);
  const auto down = [](KeyCode key) { return Input::GetKey(key); };
  return std::any_of(b.keys.begin(), b.keys.end(), down) ||
         std::any_of(b.buttons.begin(), b.buttons.end(), down);
}

// Looks at keys and buttons only, so moving a stick or trigger never counts as a press.
bool InputBindings::Pressed(InputAction action) const {
  const Binding& b = binding(action);
  const auto down = [](KeyCode key) { return Input::GetKeyDown(key); };
  return std::any_of(b.keys.begin(), b.keys.end(), down) ||
         std::any_of(b.buttons.begin(), b.buttons.end(), down);
}

// Uses up all the action's keys, whichever went down. Answering StartEngine therefore also
// silences a Pause press made with GamepadStart, provided Pause is read afterwards.
void InputBindings::UsePress(InputAction action) const {
  const Binding& b = binding(action);
  for (const std::vector<KeyCode>* keys : {&b.keys, &b.buttons}) {
    for (const KeyCode key : *keys) {
      Input::UseKeyDown(key);
    }
  }
}

float InputBindings::Analog(InputAction action) const {
  const std::optional<AxisDirection>& axis = binding(action).axis;
  if (!axis) {
    return 0.0f;
  }
  // The sign turns the wanted direction positive, so the opposite one falls below the dead zone
  // and reads 0.
  const float reading = axis->sign * Input::GetGamepadAxis(axis->axis);
  if (reading <= kDeadZone) {
    return 0.0f;
  }
  // Rescaling makes the value grow from 0 at the dead zone's edge instead of jumping. LeftX at
  // -0.575 gives SteerLeft (0.575 - 0.15) / 0.85 = 0.5.
  return std::min(1.0f, (reading - kDeadZone) / (1.0f - kDeadZone));
}

float InputBindings::Value(InputAction action) const {
  return Held(action) ? 1.0f : Analog(action);
}

KeyCode InputBindings::KeyNamed(std::string_view name) {
  for (const auto& [key, keyName] : kKeyNames) {
    if (SameName(keyName, name)) {
      return key;
    }
  }
  return KeyCode::None;
}

std::string_view InputBindings::NameOf(KeyCode key) {
  for (const auto& [code, keyName] : kKeyNames) {
    if (code == key) {
      return keyName;
    }
  }
  // Not in the table, yet KeyNamed turns "None" back into KeyCode::None through its own fallback.
  return "None";
}

std::optional<InputAction> InputBindings::ActionNamed(std::string_view name) {
  for (std::size_t i = 0; i < kActionNames.size(); ++i) {
    if (SameName(kActionNames[i], name)) {
      return static_cast<InputAction>(i);
    }
  }
  return std::nullopt;
}

std::string_view InputBindings::NameOf(InputAction action) {
  // at() throws std::out_of_range for Count or beyond, where operator[] would be undefined.
  return kActionNames.at(Index(action));
}

bool InputBindings::IsGamepadButton(KeyCode key) {
  // Relies on KeyCode keeping the gamepad buttons in one unbroken run between these two; Rebind
  // and ListFor sort keys by it.
  return key >= KeyCode::GamepadSouth && key <= KeyCode::GamepadDpadRight;
}

}  // namespace platform
