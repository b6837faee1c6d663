// The names of the stored keys, so that no screen spells a key twice. Composite keys append a
// decimal index without separator ("SpeedCounter3", "CM_Levels7").
#pragma once

#include <string>
#include <string_view>

namespace busline {

class PlayerPrefsHandler {
 public:
  static inline const std::string isFirstTime = "FirstTime";
  static inline const std::string sound = "Sound";
  static inline const std::string music = "Music";
  static inline const std::string vibration = "Vibration";
  static inline const std::string money = "Money";
  static inline const std::string CompletedRides = "CompletedRides";
  static inline const std::string CompletedParkingRides = "CompletedParkingRides";
  static inline const std::string SpeedCounter = "SpeedCounter";
  static inline const std::string BrakeCounter = "BrakeCounter";
  static inline const std::string GripCounter = "GripCounter";
  static inline const std::string HandlingCounter = "HandlingCounter";
  static inline const std::string UnlockVideoCounter = "UnlockVideoCounter";
  static inline const std::string NightModeVideoCount = "NightModeVideoCount";
  static inline const std::string FirstFiveRidesCount = "FirstFiveRidesCount";
  static inline const std::string RideTutorial = "RideTutorial";
  static inline const std::string CM_Levels = "CM_Levels";

  // prefix + the plain decimal text of index: Indexed("SpeedCounter", 12) is "SpeedCounter12".
  static std::string Indexed(std::string_view prefix, int index);
};

}  // namespace busline
