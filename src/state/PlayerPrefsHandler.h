// The names of the stored keys, so that no screen spells a key twice. Composite keys append a
// decimal index without separator ("SpeedCounter3", "CM_Levels7").
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace busline {

// A key the game stores its own progress under.
struct StoredKey {
  std::string_view name;
  bool indexed = false;  // a prefix that an index completes, as "SpeedCounter" in "SpeedCounter3"
};

// Every key the game stores, in one table: what else goes into the store under a name from
// outside (a bus's ownership under the bus's name) must meet none of them.
inline constexpr std::array<StoredKey, 18> kStoredKeys{{
    {"FirstTime"},
    {"Sound"},
    {"Music"},
    {"Vibration"},
    // The language chosen in the settings: a code ("de"), or "system" for the desktop's.
    {"Language"},
    {"Money"},
    {"CompletedRides"},
    {"CompletedParkingRides"},
    {"SpeedCounter", true},
    {"BrakeCounter", true},
    {"GripCounter", true},
    {"HandlingCounter", true},
    {"UnlockVideoCounter", true},
    {"NightModeVideoCount"},
    {"FirstFiveRidesCount"},
    {"RideTutorial"},
    // The career's furthest level, and each level's own record under its number.
    {"CM_Levels", true},
    {"AdmobSettings"},
}};

// `name` as it stands, which must be in kStoredKeys: a key named without being listed there does
// not compile.
consteval std::string_view StoredKeyNamed(std::string_view name) {
  for (const StoredKey& key : kStoredKeys) {
    if (key.name == name) {
      return name;
    }
  }
  throw "a stored key must be listed in kStoredKeys";
}

class PlayerPrefsHandler {
 public:
  static inline const std::string isFirstTime{StoredKeyNamed("FirstTime")};
  static inline const std::string sound{StoredKeyNamed("Sound")};
  static inline const std::string music{StoredKeyNamed("Music")};
  static inline const std::string vibration{StoredKeyNamed("Vibration")};
  static inline const std::string language{StoredKeyNamed("Language")};
  static inline const std::string money{StoredKeyNamed("Money")};
  static inline const std::string CompletedRides{StoredKeyNamed("CompletedRides")};
  static inline const std::string CompletedParkingRides{StoredKeyNamed("CompletedParkingRides")};
  static inline const std::string SpeedCounter{StoredKeyNamed("SpeedCounter")};
  static inline const std::string BrakeCounter{StoredKeyNamed("BrakeCounter")};
  static inline const std::string GripCounter{StoredKeyNamed("GripCounter")};
  static inline const std::string HandlingCounter{StoredKeyNamed("HandlingCounter")};
  static inline const std::string UnlockVideoCounter{StoredKeyNamed("UnlockVideoCounter")};
  static inline const std::string NightModeVideoCount{StoredKeyNamed("NightModeVideoCount")};
  static inline const std::string FirstFiveRidesCount{StoredKeyNamed("FirstFiveRidesCount")};
  static inline const std::string RideTutorial{StoredKeyNamed("RideTutorial")};
  static inline const std::string CM_Levels{StoredKeyNamed("CM_Levels")};

  // prefix + the plain decimal text of index: Indexed("SpeedCounter", 12) is "SpeedCounter12".
  static std::string Indexed(std::string_view prefix, int index);
  // The stored key that a value stored under `name` would overwrite or be read as: the key of
  // that name, or the prefix `name` starts with; none when `name` is free.
  static std::optional<std::string_view> KeyMetBy(std::string_view name);
};

}  // namespace busline
