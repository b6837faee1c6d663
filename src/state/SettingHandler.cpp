#include "state/SettingHandler.h"

#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Translator.h"
#include "state/PlayerPrefsHandler.h"

namespace busline {

using platform::PlayerPrefs;

namespace {
// "ON" and "OFF" set the switch; any other text leaves it as it was.
void ReadSwitch(const std::string& key, std::string& state, bool& isOn) {
  state = PlayerPrefs::GetString(key);
  if (state == "ON") {
    isOn = true;
  } else if (state == "OFF") {
    isOn = false;
  }
}
}  // namespace

void SettingHandler::Awake() {
  PersistentSingleton::Awake();
  // Also on a duplicate that is going away: it reads the same stored values and changes nothing.
  WriteFirstRunDefaults();
  ReadStoredStates();
}

void SettingHandler::WriteFirstRunDefaults() {
  if (PlayerPrefs::HasKey(PlayerPrefsHandler::isFirstTime)) {
    return;
  }
  PlayerPrefs::SetString(PlayerPrefsHandler::sound, "ON");
  PlayerPrefs::SetString(PlayerPrefsHandler::music, "ON");
  PlayerPrefs::SetString(PlayerPrefsHandler::vibration, "ON");
  PlayerPrefs::SetInt(PlayerPrefsHandler::isFirstTime, 1);
}

void SettingHandler::ReadStoredStates() {
  ReadSwitch(PlayerPrefsHandler::music, musicState, isOnMusic);
  ReadSwitch(PlayerPrefsHandler::sound, soundState, isOnSound);
  ReadSwitch(PlayerPrefsHandler::vibration, vibState, isOnVibration);
}

void SettingHandler::ChangeMusicSetting() {
  isOnMusic = !isOnMusic;
  MusicChanged.Invoke(isOnMusic);
}

void SettingHandler::ChangeSoundSetting() {
  isOnSound = !isOnSound;
  SoundChanged.Invoke(isOnSound);
}

std::string SettingHandler::ChosenLanguage() {
  const std::string stored = PlayerPrefs::GetString(PlayerPrefsHandler::language);
  return stored.empty() ? std::string(platform::Languages::kSystem) : stored;
}

void SettingHandler::ChooseLanguage(std::string_view code) {
  PlayerPrefs::SetString(PlayerPrefsHandler::language, std::string(code));
  // The player's choice in the settings overrides the one the command line made for the run.
  platform::Translator::SetRunLanguage({});
  ApplyStoredLanguage();
}

void SettingHandler::ApplyStoredLanguage() {
  platform::Translator::Use(platform::Translator::Resolve(ChosenLanguage()));
}

void SettingHandler::ChangeVibrationSetting() {
  isOnVibration = !isOnVibration;
  VibrationChanged.Invoke(isOnVibration);
}

}  // namespace busline
