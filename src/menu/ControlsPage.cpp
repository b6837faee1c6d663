/*
 * Rebinds the game's controls from presses the page polls itself. A pressed place goes to Listen,
 * which records it in `waitingFor` and takes the keys away from the menu's button navigation;
 * Update then looks each frame for a cancel or a press of the right kind. A press goes through
 * Take, which tries it on a copy of the active bindings, and an accepted copy goes to Choose,
 * which puts it in play. Show redraws the captions from the active bindings and `waitingFor`, so
 * both must be up to date before it is called.
 */
#include "menu/ControlsPage.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Input.h"
#include "platform/text/Tr.h"
#include "platform/ui/ButtonNavigator.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

using platform::InputAction;
using platform::InputBindings;
using platform::KeyCode;
using platform::Tr;
using platform::TrF;
using platform::TrNoop;

// Indexed by the value of InputAction, so the order here must follow the enum. A caption too few
// would still compile and leave a null pointer at the end.
constexpr std::array<const char*, static_cast<std::size_t>(InputAction::Count)> kActions{
    TrNoop("Steer left"), TrNoop("Steer right"),
    TrNoop("Accelerate"), TrNoop("Brake, reverse"),
    TrNoop("Handbrake"),  TrNoop("Horn"),
    TrNoop("Pause"),      TrNoop("Camera"),
    TrNoop("Walk left"),  TrNoop("Walk right"),
    TrNoop("Walk ahead"), TrNoop("Walk back"),
    TrNoop("Run"),        TrNoop("Start the engine")};

// As an Xbox pad labels its buttons, the pad most players hold; and the keys whose names are
// words (letters, digits and F1 to F12 read the same everywhere).
constexpr std::array<std::pair<KeyCode, const char*>, 25> kKeyCaptions{{
    {KeyCode::GamepadSouth, TrNoop("Pad A")},
    {KeyCode::GamepadEast, TrNoop("Pad B")},
    {KeyCode::GamepadWest, TrNoop("Pad X")},
    {KeyCode::GamepadNorth, TrNoop("Pad Y")},
    {KeyCode::GamepadBack, TrNoop("Pad Back")},
    {KeyCode::GamepadStart, TrNoop("Pad Start")},
    {KeyCode::GamepadLeftShoulder, TrNoop("Pad LB")},
    {KeyCode::GamepadRightShoulder, TrNoop("Pad RB")},
    {KeyCode::GamepadDpadUp, TrNoop("D-pad up")},
    {KeyCode::GamepadDpadDown, TrNoop("D-pad down")},
    {KeyCode::GamepadDpadLeft, TrNoop("D-pad left")},
    {KeyCode::GamepadDpadRight, TrNoop("D-pad right")},
    // Translators: the names of keys of the keyboard, as the controls page lists them.
    {KeyCode::Escape, TrNoop("Escape")},
    {KeyCode::Space, TrNoop("Space")},
    {KeyCode::Return, TrNoop("Return")},
    {KeyCode::UpArrow, TrNoop("Up")},
    {KeyCode::DownArrow, TrNoop("Down")},
    {KeyCode::LeftArrow, TrNoop("Left")},
    {KeyCode::RightArrow, TrNoop("Right")},
    {KeyCode::Tab, TrNoop("Tab")},
    {KeyCode::Backspace, TrNoop("Backspace")},
    {KeyCode::LeftShift, TrNoop("Left Shift")},
    {KeyCode::RightShift, TrNoop("Right Shift")},
    {KeyCode::LeftControl, TrNoop("Left Ctrl")},
    {KeyCode::RightControl, TrNoop("Right Ctrl")},
}};

// Each axis's two directions (a trigger has one).
constexpr std::array<const char*, static_cast<std::size_t>(platform::GamepadAxis::Count) * 2> kAxes{
    TrNoop("Left stick left"),
    TrNoop("Left stick right"),
    TrNoop("Left stick up"),
    TrNoop("Left stick down"),
    TrNoop("Right stick left"),
    TrNoop("Right stick right"),
    TrNoop("Right stick up"),
    TrNoop("Right stick down"),
    TrNoop("LT"),
    TrNoop("LT"),
    TrNoop("RT"),
    TrNoop("RT")};

// The reference points into `binding` and is good only as long as that binding lives.
const std::vector<KeyCode>& PlacesOf(const InputBindings::Binding& binding, bool pad) {
  return pad ? binding.buttons : binding.keys;
}

// "Horn", "Horn and Run": an action's key is shared by two at most (a press and a hold).
std::string Names(const std::vector<InputAction>& actions) {
  // Starts from the first name and joins on one more per turn, so an empty list gives an empty
  // text and a single action its bare name.
  std::string names = actions.empty() ? std::string() : ControlsPage::Caption(actions[0]);
  for (std::size_t i = 1; i < actions.size(); ++i) {
    names = TrF("{} and {}", names, ControlsPage::Caption(actions[i]));
  }
  return names;
}

// What the page says once `key` is given to `action`.
std::string Outcome(InputAction action, KeyCode key, const InputBindings::Assignment& done) {
  // Four outcomes, the refusal first: there `others` names the actions that would be left without
  // a key. Once the key is taken, an empty `others` means nobody held it, and `exchanged` tells
  // whether the former holder got the place's old key in return or simply lost this one.
  const std::string keyName = ControlsPage::Caption(key);
  const std::string actionName = ControlsPage::Caption(action);
  if (!done.taken) {
    return InputBindings::IsGamepadButton(key)
               ? TrF("{} is the only pad button of {}: give it another first", keyName,
                     Names(done.others))
               : TrF("{} is the only key of {}: give it another first", keyName,
                     Names(done.others));
  }
  if (done.others.empty()) {
    return TrF("{}: {}", actionName, keyName);
  }
  if (done.exchanged == KeyCode::None) {
    return TrF("{}: {} (taken from {})", actionName, keyName, Names(done.others));
  }
  return TrF("{}: {} ({} had it and now has {})", actionName, keyName, Names(done.others),
             ControlsPage::Caption(done.exchanged));
}

}  // namespace

std::string ControlsPage::Caption(InputAction action) {
  // `at` throws for a value outside the table, such as InputAction::Count.
  return Tr(kActions.at(static_cast<std::size_t>(action)));
}

// A key without an entry in the table falls through to its untranslated binding name.
std::string ControlsPage::Caption(KeyCode key) {
  for (const auto& [named, caption] : kKeyCaptions) {
    if (named == key) {
      return Tr(caption);
    }
  }
  return std::string(InputBindings::NameOf(key));
}

std::string ControlsPage::Caption(const platform::AxisDirection& axis) {
  // Two entries per axis, the negative direction first: axis 1 with sign 1 gives 1 * 2 + 1 = 3,
  // "Left stick down". A trigger has the same caption in both entries, so its sign makes no
  // difference.
  return Tr(kAxes.at(static_cast<std::size_t>(axis.axis) * 2 + (axis.sign < 0 ? 0 : 1)));
}

// May be called while another place is waiting: the new place replaces it, and Show gives the old
// one its caption back as it draws "..." on the new.
void ControlsPage::Listen(InputAction action, bool pad, std::size_t place) {
  waitingFor = Place{action, pad, place};
  platform::ButtonNavigator::LeaveKeysTo(this);
  Show();
  Say(pad ? TrF("Press a pad button for {} (Esc cancels)", Caption(action))
          : TrF("Press a key for {} (Esc or Pad B cancels)", Caption(action)));
}

void ControlsPage::ResetToDefaults() {
  // Ends a wait first, or the redraw in Choose would still show "..." on the waiting place.
  StopListening();
  Choose(InputBindings::Defaults(), Tr("Every action has its default keys again"));
}

void ControlsPage::OnEnable() {
  Show();
  Say(
      Tr("Press a place, then its new key or button. Menus: d-pad moves, Pad A presses, Pad B "
         "goes back"));
}

void ControlsPage::OnDisable() {
  // Leaving the page in the middle of a wait must hand the keys back, or the navigation would stay
  // without them after the page is gone.
  StopListening();
}

void ControlsPage::Update() {
  if (!waitingFor) {
    return;
  }
  // A copy, since StopListening empties `waitingFor` while the place is still needed below.
  const Place place = *waitingFor;
  // Asked before PressedFor, so Escape always cancels and cannot be bound here. Pad B cancels for
  // a key's place but is an ordinary choice for a button's place.
  if (CancelPressed(place)) {
    // Both cancel keys are used up, whichever went down, so the press that ends the wait does
    // nothing else in the menu.
    platform::Input::UseKeyDown(KeyCode::Escape);
    platform::Input::UseKeyDown(KeyCode::GamepadEast);
    StopListening();
    Show();
    Say(TrF("{} keeps its keys", Caption(place.action)));
  } else if (const std::optional<KeyCode> key = PressedFor(place)) {
    // Answered here: no menu button may take the same press once the focus has its keys back.
    platform::Input::UseKeyDown(*key);
    // Before Take, whose redraw must find no place waiting.
    StopListening();
    Take(place, *key);
  }
}

std::optional<KeyCode> ControlsPage::PressedFor(const Place& place) {
  // Goes through the codes in ascending order, so of two keys going down in the same frame the
  // lower code wins.
  for (int code = 1; code < static_cast<int>(KeyCode::Count); ++code) {
    const auto key = static_cast<KeyCode>(code);
    // A press of the other kind is passed over and the page goes on waiting: a keyboard key does
    // nothing for a pad button's place.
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
  // Assign works on this copy. When it refuses, the copy is dropped and the bindings in play stay
  // as they were.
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
  // The bindings are put in play before Show, which reads the active ones. A false result changes
  // just the message: the choice still holds for this run.
  const bool kept = InputBindings::Choose(bindings);
  Show();
  Say(kept ? done
           : TrF("{}. It holds until the game ends: the controls file cannot be written", done));
}

void ControlsPage::StopListening() {
  // Also reached with no place waiting, from a reset or on closing the page; emptying an empty
  // optional does nothing.
  waitingFor.reset();
  platform::ButtonNavigator::LeaveKeysTo(nullptr);
}

void ControlsPage::Show() {
  const InputBindings& bindings = InputBindings::Active();
  // The row number is the action's value, so `rows` must be filled in InputAction's order.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const auto action = static_cast<InputAction>(row);
    for (const bool pad : {false, true}) {
      const std::vector<KeyCode>& keys = PlacesOf(bindings.binding(action), pad);
      // Shows the first `kPlaces` keys of each kind; a binding with more keeps the rest unseen.
      for (std::size_t place = 0; place < kPlaces; ++place) {
        const bool waiting = waitingFor && waitingFor->action == action && waitingFor->pad == pad &&
                             waitingFor->place == place;
        const std::string caption = waiting               ? "..."
                                    : place < keys.size() ? Caption(keys[place])
                                                          : "-";
        // Keys fill the first half of a row and pad buttons the second: with two places each, the
        // second pad button is at 2 + 1 = 3.
        SceneRefs::SetText(rows[row][(pad ? kPlaces : 0) + place], caption);
      }
    }
  }
}

void ControlsPage::Say(const std::string& text) {
  SceneRefs::SetText(note, text);
}

}  // namespace busline
