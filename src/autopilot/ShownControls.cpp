/*
 * Keeps, for each control name, the unscaled time its button was first found, drops it when the
 * button is gone, and presses only after reactionTime.
 */
#include "autopilot/ShownControls.h"

#include "platform/core/Time.h"
#include "platform/ui/Button.h"

namespace busline {

bool ShownControls::Reacted(const std::string& control) {
  if (!platform::Button::Find(control)) {
    shownSince.erase(control);
    return false;
  }
  const float now = platform::Time::realtimeSinceStartup();
  const auto seen = shownSince.try_emplace(control, now).first;
  return now - seen->second >= reactionTime;
}

bool ShownControls::PressAfterReaction(const std::string& control) {
  if (!Reacted(control)) {
    return false;
  }
  // Forgotten before the press, so a button that stays up has to wait its full time again.
  shownSince.erase(control);
  return platform::Button::Press(control);
}

}  // namespace busline
