// How a player reacts to the buttons on screen: a control is pressed once it has been shown for
// a moment, never in the frame it appears.
#pragma once

#include <map>
#include <string>

namespace busline {

class ShownControls {
 public:
  float reactionTime = 0.4f;  // seconds (unscaled) a button is shown before it is pressed

  // Whether `control` has been shown for the reaction time.
  bool Reacted(const std::string& control);
  // Presses `control` once it has reacted; whether it was clicked.
  bool PressAfterReaction(const std::string& control);

 private:
  std::map<std::string, float> shownSince;  // control -> unscaled time it was first seen
};

}  // namespace busline
