#include "state/GameSettings.h"

#include <spdlog/spdlog.h>

#include "platform/ads/AdUnitId.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/JsonReader.h"

namespace busline {

namespace {

using platform::JsonReader;

constexpr JsonReader::Limits kFileLimits{64 * 1024, 4};
// A file name under the data folder, or a path to one.
constexpr std::size_t kMaxPathBytes = 1024;

// Runs `read`; a refusal is logged and leaves what it reads at its built-in value.
template <class Read>
void OrBuiltIn(Read read) {
  try {
    read();
  } catch (const JsonReader::Error& refused) {
    spdlog::error("{}; using the built-in value", refused.what());
  }
}

// Reads `key` of `parent` into `target` when it is there.
template <class ReadValue>
void ReadSetting(const JsonReader& parent, const char* key, std::string& target,
                 ReadValue readValue) {
  if (parent.Has(key)) {
    OrBuiltIn([&] { target = readValue(parent[key]); });
  }
}

void ReadAdUnits(const JsonReader& units, GameSettings& settings) {
  if (!units.IsObject()) {
    units.Fail("must be an object of identifiers");
  }
  for (const auto& [key, field] :
       {std::pair{"BannerID", &GameSettings::bannerId}, std::pair{"MrecID", &GameSettings::mrecId},
        std::pair{"InterstitialID", &GameSettings::interstitialId},
        std::pair{"RewardedID", &GameSettings::rewardedId}}) {
    ReadSetting(units, key, settings.*field, platform::AdUnitId::Read);
  }
}

// The menu's web pages: opened in the player's browser, so only web addresses are taken.
void ReadLinks(const JsonReader& links, GameSettings& settings) {
  if (!links.IsObject()) {
    links.Fail("must be an object of web addresses");
  }
  for (const auto& [key, field] : {std::pair{"RateUs", &GameSettings::rateUsLink},
                                   std::pair{"MoreGames", &GameSettings::moreGamesLink}}) {
    ReadSetting(links, key, settings.*field, [](const JsonReader& value) {
      std::string address = value.Text(kMaxPathBytes);
      if (!address.starts_with("https://") && !address.starts_with("http://")) {
        value.Fail("must be a web address starting with https:// or http://");
      }
      return address;
    });
  }
}

// The address may carry a key or a password, so a refusal names the setting, never the address.
std::string ReadServiceAddress(const JsonReader& value) {
  if (!value.IsText()) {
    value.Fail("must be a text");
  }
  std::string address = value.json().get<std::string>();
  if (!address.empty()) {
    if (const std::string refusal = platform::HttpClient::Refusal(address); !refusal.empty()) {
      value.Fail(refusal);
    }
  }
  return address;
}

// The settings in `document`; a bad value is logged and leaves its built-in one.
GameSettings FromDocument(const nlohmann::json& document, std::string_view source) {
  GameSettings settings;
  const JsonReader root(document, source);
  if (!root.IsObject()) {
    root.Fail("must be an object of settings");
  }
  if (root.Has("adUnits")) {
    OrBuiltIn([&] { ReadAdUnits(root["adUnits"], settings); });
  }
  if (root.Has("links")) {
    OrBuiltIn([&] { ReadLinks(root["links"], settings); });
  }
  ReadSetting(root, "remoteConfigUrl", settings.remoteConfigUrl, ReadServiceAddress);
  ReadSetting(root, "remoteConfigFile", settings.remoteConfigFile,
              [](const JsonReader& value) { return value.Text(kMaxPathBytes); });
  return settings;
}

}  // namespace

const GameSettings& GameSettings::Get() {
  static const GameSettings settings = Load(platform::AssetPaths::Resolve("settings.json"));
  return settings;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
  try {
    if (const std::optional<nlohmann::json> document = JsonReader::ReadFile(file, kFileLimits)) {
      return FromDocument(*document, file.string());
    }
    spdlog::error("settings file {} is missing; using built-in values", file.string());
  } catch (const JsonReader::Error& refused) {
    spdlog::error("{}; using built-in values", refused.what());
  }
  return GameSettings{};
}

GameSettings GameSettings::Parse(std::string_view text, std::string_view source) {
  try {
    return FromDocument(JsonReader::Parse(text, kFileLimits, source), source);
  } catch (const JsonReader::Error& refused) {
    spdlog::error("{}; using built-in values", refused.what());
  }
  return GameSettings{};
}

}  // namespace busline
