// The music, sound and vibration switches for the whole run: first-run defaults, the stored
// state, and an event per switch that the players listen to; and the language of the texts.
#pragma once

#include <string>
#include <string_view>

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

  // The language the settings chose: a code ("de"), or "system" for the desktop's.
  static std::string ChosenLanguage();
  // Stored and used from the next text looked up on; the shown screen is the caller's to rebuild.
  static void ChooseLanguage(std::string_view code);
  // The texts in the stored choice (unless the command line chose for this run).
  static void ApplyStoredLanguage();

 protected:
  void Awake() override;

 private:
  void WriteFirstRunDefaults();
  void ReadStoredStates();
};

}  // namespace busline
