/*
 * Converts the ad-unit record to and from JSON through a single table that pairs each JSON name
 * with its field, so writing and reading cannot disagree on a name. A new record starts from the
 * game settings; reading then lays the members found over a copy of an existing record. The caller
 * gets either the complete merged copy or nothing.
 */
#include "ads/AdmobAdUnits.h"

#include <array>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "platform/ads/AdUnitId.h"
#include "platform/storage/JsonReader.h"
#include "state/GameSettings.h"

namespace busline {

namespace {
using Member = std::string AdmobAdUnits::*;
struct NamedMember {
  const char* name;
  Member field;
};
constexpr std::array<NamedMember, 4> kMembers = {{
    {"BannerID", &AdmobAdUnits::BannerID},
    {"MrecID", &AdmobAdUnits::MrecID},
    {"InterstitialID", &AdmobAdUnits::InterstitialID},
    {"RewardedID", &AdmobAdUnits::RewardedID},
}};

// The four identifiers and their names fill a few hundred bytes.
constexpr platform::JsonReader::Limits kRecordLimits{4096, 2};
constexpr const char* kSource = "the ad-unit record";
}  // namespace

// The settings are read at construction, so a later change to them does not reach a record that
// already exists.
AdmobAdUnits::AdmobAdUnits(bool /*value*/)
    : BannerID(GameSettings::Get().bannerId),
      MrecID(GameSettings::Get().mrecId),
      InterstitialID(GameSettings::Get().interstitialId),
      RewardedID(GameSettings::Get().rewardedId) {}

std::string AdmobAdUnits::ToJson() const {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const NamedMember& member : kMembers) {
    json[member.name] = this->*member.field;
  }
  return json.dump();
}

std::optional<AdmobAdUnits> AdmobAdUnits::WithJson(std::string_view json) const {
  using platform::JsonReader;
  // Members go into a copy, so a refusal at the third one also discards the two already replaced,
  // and this record never changes.
  AdmobAdUnits result = *this;
  try {
    const nlohmann::json document = JsonReader::Parse(json, kRecordLimits, kSource);
    const JsonReader record(document, kSource);
    if (!record.IsObject()) {
      record.Fail("must be an object of identifiers");
    }
    for (const NamedMember& member : kMembers) {
      // A record without a member keeps the identifier in use.
      if (record.Has(member.name)) {
        // An identifier that is present but malformed throws here and refuses the whole record,
        // unlike an absent one.
        result.*member.field = platform::AdUnitId::Read(record[member.name]);
      }
    }
  } catch (const JsonReader::Error& refused) {
    spdlog::warn("{}; the identifiers in use stay", refused.what());
    return std::nullopt;
  }
  return result;
}

}  // namespace busline
