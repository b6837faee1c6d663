#include "state/GameSettings.h"

#include <fstream>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/storage/AssetPaths.h"

namespace busline {

namespace {
std::string StringAt(const nlohmann::json& object, const char* key, const std::string& fallback) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}
}  // namespace

const GameSettings& GameSettings::Get() {
  static const GameSettings settings = Load(platform::AssetPaths::Resolve("settings.json"));
  return settings;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
  GameSettings settings;
  std::ifstream in(file);
  const nlohmann::json root = in ? nlohmann::json::parse(in, nullptr, false)
                                 : nlohmann::json(nlohmann::json::value_t::discarded);
  if (!root.is_object()) {
    spdlog::error("settings file {} is missing or not a JSON object; using built-in values",
                  file.string());
    return settings;
  }
  const nlohmann::json units = root.value("adUnits", nlohmann::json::object());
  if (units.is_object()) {
    settings.bannerId = StringAt(units, "BannerID", settings.bannerId);
    settings.mrecId = StringAt(units, "MrecID", settings.mrecId);
    settings.interstitialId = StringAt(units, "InterstitialID", settings.interstitialId);
    settings.rewardedId = StringAt(units, "RewardedID", settings.rewardedId);
  }
  const nlohmann::json links = root.value("links", nlohmann::json::object());
  if (links.is_object()) {
    settings.rateUsLink = StringAt(links, "RateUs", settings.rateUsLink);
    settings.moreGamesLink = StringAt(links, "MoreGames", settings.moreGamesLink);
  }
  settings.remoteConfigFile = StringAt(root, "remoteConfigFile", settings.remoteConfigFile);
  return settings;
}

}  // namespace busline
