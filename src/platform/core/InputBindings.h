// What the player's actions are bound to: keys, gamepad buttons and a gamepad axis each. One
// table holds the defaults; the player's controls file (platform/app) may give any action others.
// The game reads actions, never keys, so a rebinding reaches every control at once.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Input.h"

namespace platform {

enum class InputAction {
  SteerLeft,
  SteerRight,
  Throttle,
  Brake,  // held at a standstill it reverses
  Handbrake,
  Horn,
  Pause,  // also "back" out of a panel
  Camera,
  WalkLeft,
  WalkRight,
  WalkForward,
  WalkBack,
  Run,
  StartEngine,  // presses the engine-start button while it is offered
  Count
};

// One direction of a gamepad axis: `sign` -1 reads the negative half.
struct AxisDirection {
  GamepadAxis axis = GamepadAxis::LeftX;
  float sign = 1.0f;
  bool operator==(const AxisDirection&) const = default;
};

class InputBindings {
 public:
  struct Binding {
    std::vector<KeyCode> keys;     // keyboard
    std::vector<KeyCode> buttons;  // gamepad
    std::optional<AxisDirection> axis;
    bool operator==(const Binding&) const = default;
  };

  // What giving an action a key did to the others.
  struct Assignment {
    bool taken = false;  // false: nothing changed, as it would have left `others` without a key
    // The actions played at the same time that held the key: each took the place's old key in
    // exchange (`exchanged`), or gave the key up when the place was empty (None).
    std::vector<InputAction> others;
    KeyCode exchanged = KeyCode::None;
  };

  // Keeps a choice of bindings for the next start (the app, in the player's controls file).
  class Keeper {
   public:
    virtual ~Keeper() = default;
    // Whether it was kept.
    virtual bool Keep(const InputBindings& bindings) = 0;
  };

  // Stick and trigger readings below this count as untouched: worn sticks never rest at 0.
  static constexpr float kDeadZone = 0.15f;

  static InputBindings Defaults();
  // `keys` replace the action's keyboard keys, and its gamepad buttons when they hold any.
  void Rebind(InputAction action, const std::vector<KeyCode>& keys);
  // Puts `key` at `place` of the action's keyboard keys, or of its gamepad buttons for a button
  // (a place past the end adds it). No two actions played at the same time share a key: one
  // that held it takes the place's old key instead. When the place was empty it only gives the
  // key up, and not at all if that would leave it none of its kind: then nothing changes.
  Assignment Assign(InputAction action, std::size_t place, KeyCode key);
  // Both are read in the same moment of play: driving, or walking the driver (Pause in both).
  // The engine start shares with none: its button is offered before the drive and takes the
  // press first.
  static bool PlayedTogether(InputAction a, InputAction b);
  bool operator==(const InputBindings& other) const { return table == other.table; }

  // The bindings the game reads; the defaults until Use is called.
  static const InputBindings& Active() { return active; }
  static void Use(InputBindings bindings) { active = std::move(bindings); }
  // In use at once, and kept by the installed keeper; false when it could not keep them (they
  // still hold for this run). Without a keeper (a headless run) they hold for the run.
  static bool Choose(InputBindings bindings);
  // The keeper is kept alive by whoever installs it (the app); nullptr uninstalls.
  static void Install(Keeper* installed) { keeper = installed; }

  const Binding& binding(InputAction action) const { return table[Index(action)]; }
  // A key or gamepad button of the action is held / went down this frame.
  bool Held(InputAction action) const;
  bool Pressed(InputAction action) const;
  // The action's press this frame has been answered: Pressed reads false for the rest of the
  // frame, for this action and for every other one sharing its keys.
  void UsePress(InputAction action) const;
  // The action's gamepad axis past the dead zone, rescaled to 0..1.
  float Analog(InputAction action) const;
  // The stronger of Held (as 1) and Analog.
  float Value(InputAction action) const;

  // Names as the settings file spells them (and SDL names keys): "A", "Up", "Left Shift", "F1",
  // "Gamepad South". Case is ignored; KeyCode::None for an unknown name.
  static KeyCode KeyNamed(std::string_view name);
  static std::string_view NameOf(KeyCode key);
  static std::optional<InputAction> ActionNamed(std::string_view name);
  static std::string_view NameOf(InputAction action);
  static bool IsGamepadButton(KeyCode key);

 private:
  static std::size_t Index(InputAction action) { return static_cast<std::size_t>(action); }

  static constexpr std::size_t kActions = static_cast<std::size_t>(InputAction::Count);
  std::array<Binding, kActions> table;

  // The list of `binding` that `key` belongs in.
  static std::vector<KeyCode>& ListFor(Binding& binding, KeyCode key);

  static InputBindings active;
  static inline Keeper* keeper = nullptr;
};

}  // namespace platform
