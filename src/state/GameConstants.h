// The session state handed from one scene to the next: the player's choices (mode, level, bus)
// and the flags of how a driving scene was entered. Lives for one run of the app, never stored.
#pragma once

#include <string>

namespace busline {

struct GameConstants {
  static inline int selectedVehicle = 0;
  static inline int SelectedLevel = 0;
  static inline int PreviousCareerLevel = 0;
  static inline bool Music = true;
  static inline std::string SelectedMode;
  static inline int ModeNumber = 0;
  static inline bool AllModesUnlock = false;
  static inline bool GameStartFromHome = false;
  static inline bool GameVehicleChange = false;
  static inline bool GameNextRide = false;
  static inline bool CareerDayNextRide = false;
  static inline bool BackToModeSelection = false;
  // The menu, built again in a newly chosen language, opens on its settings.
  static inline bool ReopenSettings = false;

  // Back to the values a new run of the app starts with.
  static void ResetSession();
};

}  // namespace busline
