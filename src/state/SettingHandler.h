// The music, sound and vibration switches for the whole run: first-run defaults, the stored
// state, and an event per switch that the players listen to.
#pragma once

#include <string>

#include "platform/core/Event.h"
#include "state/PersistentSingleton.h"

namespace busline {

class SettingHandler : public PersistentSingleton<SettingHandler> {
 public:
  static inline platform::Event<bool> MusicChanged;
  static inline platform::Event<bool> SoundChanged;
  static inline platform::Event<bool> VibrationChanged;

  bool isOnMusic = false;
  std::string musicState;
  bool isOnSound = false;
  std::string soundState;
  bool isOnVibration = false;
  std::string vibState;

  bool GetMusicState() const { return isOnMusic; }
  bool GetSoundState() const { return isOnSound; }
  bool GetVibrationState() const { return isOnVibration; }
  // Each flips its switch and raises its event; the listeners store the new text.
  void ChangeMusicSetting();
  void ChangeSoundSetting();
  void ChangeVibrationSetting();

 protected:
  void Awake() override;

 private:
  void WriteFirstRunDefaults();
  void ReadStoredStates();
};

}  // namespace busline
