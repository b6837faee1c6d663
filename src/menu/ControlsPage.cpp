#include "menu/ControlsPage.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Input.h"
#include "platform/ui/ButtonNavigator.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

using platform::InputAction;
using platform::InputBindings;
using platform::KeyCode;

constexpr std::array<std::string_view, static_cast<std::size_t>(InputAction::Count)> kActions{
    "Steer left", "Steer right", "Accelerate", "Brake, reverse",  "Handbrake",
    "Horn",       "Pause",       "Camera",     "Walk left",       "Walk right",
    "Walk ahead", "Walk back",   "Run",        "Start the engine"};

// As an Xbox pad labels its buttons, the pad most players hold.
constexpr std::array<std::pair<KeyCode, std::string_view>, 12> kPadButtons{{
    {KeyCode::GamepadSouth, "Pad A"},
    {KeyCode::GamepadEast, "Pad B"},
    {KeyCode::GamepadWest, "Pad X"},
    {KeyCode::GamepadNorth, "Pad Y"},
    {KeyCode::GamepadBack, "Pad Back"},
    {KeyCode::GamepadStart, "Pad Start"},
    {KeyCode::GamepadLeftShoulder, "Pad LB"},
    {KeyCode::GamepadRightShoulder, "Pad RB"},
    {KeyCode::GamepadDpadUp, "D-pad up"},
    {KeyCode::GamepadDpadDown, "D-pad down"},
    {KeyCode::GamepadDpadLeft, "D-pad left"},
    {KeyCode::GamepadDpadRight, "D-pad right"},
}};

constexpr std::array<std::string_view, static_cast<std::size_t>(platform::GamepadAxis::Count)>
    kAxes{"Left stick", "Left stick", "Right stick", "Right stick", "LT", "RT"};

const std::vector<KeyCode>& PlacesOf(const InputBindings::Binding& binding, bool pad) {
  return pad ? binding.buttons : binding.keys;
}

std::string Names(const std::vector<InputAction>& actions) {
  std::string names;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    names += (i == 0 ? "" : " and ") + ControlsPage::Caption(actions[i]);
  }
  return names;
}

// What the page says once `key` is given to `action`.
std::string Outcome(InputAction action, KeyCode key, const InputBindings::Assignment& done) {
  const std::string keyName = ControlsPage::Caption(key);
  const std::string given = fmt::format("{}: {}", ControlsPage::Caption(action), keyName);
  if (done.others.empty()) {
    return given;
  }
  if (!done.taken) {
    return fmt::format("{} is the only {} of {}: give it another first", keyName,
                       InputBindings::IsGamepadButton(key) ? "pad button" : "key",
                       Names(done.others));
  }
  if (done.exchanged == KeyCode::None) {
    return fmt::format("{} (taken from {})", given, Names(done.others));
  }
  return fmt::format("{} ({} had it and now has {})", given, Names(done.others),
                     ControlsPage::Caption(done.exchanged));
}

}  // namespace

std::string ControlsPage::Caption(InputAction action) {
  return std::string(kActions.at(static_cast<std::size_t>(action)));
}

std::string ControlsPage::Caption(KeyCode key) {
  for (const auto& [button, name] : kPadButtons) {
    if (button == key) {
      return std::string(name);
    }
  }
  return std::string(InputBindings::NameOf(key));
}

std::string ControlsPage::Caption(const platform::AxisDirection& axis) {
  const bool trigger = axis.axis == platform::GamepadAxis::LeftTrigger ||
                       axis.axis == platform::GamepadAxis::RightTrigger;
  const bool across =
      axis.axis == platform::GamepadAxis::LeftX || axis.axis == platform::GamepadAxis::RightX;
  const std::string_view way = trigger  ? ""
                               : across ? (axis.sign < 0 ? " left" : " right")
                                        : (axis.sign < 0 ? " up" : " down");
  return fmt::format("{}{}", kAxes.at(static_cast<std::size_t>(axis.axis)), way);
}

void ControlsPage::Listen(InputAction action, bool pad, std::size_t place) {
  waitingFor = Place{action, pad, place};
  platform::ButtonNavigator::LeaveKeysTo(this);
  Show();
  Say(pad ? fmt::format("Press a pad button for {} (Esc cancels)", Caption(action))
          : fmt::format("Press a key for {} (Esc or Pad B cancels)", Caption(action)));
}

void ControlsPage::ResetToDefaults() {
  StopListening();
  Choose(InputBindings::Defaults(), "Every action has its default keys again");
}

void ControlsPage::OnEnable() {
  Show();
  Say("Press a place, then its new key or button. Menus: d-pad moves, Pad A presses, Pad B goes "
      "back");
}

void ControlsPage::OnDisable() {
  StopListening();
}

void ControlsPage::Update() {
  if (!waitingFor) {
    return;
  }
  const Place place = *waitingFor;
  if (CancelPressed(place)) {
    platform::Input::UseKeyDown(KeyCode::Escape);
    platform::Input::UseKeyDown(KeyCode::GamepadEast);
    StopListening();
    Show();
    Say(fmt::format("{} keeps its keys", Caption(place.action)));
  } else if (const std::optional<KeyCode> key = PressedFor(place)) {
    // Answered here: no menu button may take the same press once the focus has its keys back.
    platform::Input::UseKeyDown(*key);
    StopListening();
    Take(place, *key);
  }
}

std::optional<KeyCode> ControlsPage::PressedFor(const Place& place) {
  for (int code = 1; code < static_cast<int>(KeyCode::Count); ++code) {
    const auto key = static_cast<KeyCode>(code);
    if (InputBindings::IsGamepadButton(key) == place.pad && platform::Input::GetKeyDown(key)) {
      return key;
    }
  }
  return std::nullopt;
}

bool ControlsPage::CancelPressed(const Place& place) {
  return platform::Input::GetKeyDown(KeyCode::Escape) ||
         (!place.pad && platform::Input::GetKeyDown(KeyCode::GamepadEast));
}

void ControlsPage::Take(const Place& place, KeyCode key) {
  InputBindings bindings = InputBindings::Active();
  const InputBindings::Assignment done = bindings.Assign(place.action, place.place, key);
  if (!done.taken) {
    Show();
    Say(Outcome(place.action, key, done));
    return;
  }
  Choose(bindings, Outcome(place.action, key, done));
}

void ControlsPage::Choose(const InputBindings& bindings, const std::string& done) {
  const bool kept = InputBindings::Choose(bindings);
  Show();
  Say(kept ? done : done + ". It holds until the game ends: the controls file cannot be written");
}

void ControlsPage::StopListening() {
  waitingFor.reset();
  platform::ButtonNavigator::LeaveKeysTo(nullptr);
}

void ControlsPage::Show() {
  const InputBindings& bindings = InputBindings::Active();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const auto action = static_cast<InputAction>(row);
    for (const bool pad : {false, true}) {
      const std::vector<KeyCode>& keys = PlacesOf(bindings.binding(action), pad);
      for (std::size_t place = 0; place < kPlaces; ++place) {
        const bool waiting = waitingFor && waitingFor->action == action && waitingFor->pad == pad &&
                             waitingFor->place == place;
        const std::string caption = waiting               ? "..."
                                    : place < keys.size() ? Caption(keys[place])
                                                          : "-";
        SceneRefs::SetText(rows[row][(pad ? kPlaces : 0) + place], caption);
      }
    }
  }
}

void ControlsPage::Say(const std::string& text) {
  SceneRefs::SetText(note, text);
}

}  // namespace busline
