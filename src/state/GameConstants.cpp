/*
 * Puts the session state back to its starting values, which must match the initializers in the
 * header; a new field needs a line here.
 */
#include "state/GameConstants.h"

namespace busline {

void GameConstants::ResetSession() {
  selectedVehicle = 0;
  SelectedLevel = 0;
  PreviousCareerLevel = 0;
  Music = true;
  SelectedMode.clear();
  ModeNumber = 0;
  AllModesUnlock = false;
  GameStartFromHome = false;
  GameVehicleChange = false;
  GameNextRide = false;
  CareerDayNextRide = false;
  BackToModeSelection = false;
  ReopenSettings = false;
}

}  // namespace busline
