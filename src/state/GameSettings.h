// The game's own settings file (assets/settings.json): values that are configuration rather
// than code, such as the default ad-unit identifiers and the menu's web links.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace busline {

struct GameSettings {
  std::string bannerId;
  std::string mrecId;
  std::string interstitialId;
  std::string rewardedId;
  // The web addresses of the menu's "Rate us" and "More games" buttons.
  std::string rateUsLink;
  std::string moreGamesLink;
  // The configuration service's address (http or https), none by default: then the remote
  // configuration is read from `remoteConfigFile`, whose relative path is taken from the data
  // folder.
  std::string remoteConfigUrl;
  std::string remoteConfigFile = "remote-config.json";

  // The settings of the installed assets, read once.
  static const GameSettings& Get();
  // A missing or broken file is logged and gives the values above (empty identifiers); so does
  // a bad value, for itself: an identifier must have the ad network's published form.
  static GameSettings Load(const std::filesystem::path& file);
  // The settings in the text of a settings file; `source` names it in the log.
  static GameSettings Parse(std::string_view text, std::string_view source);
};

}  // namespace busline
