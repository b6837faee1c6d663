#include "ads/AdmobAdUnits.h"

#include <array>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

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
}  // namespace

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
  const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
  if (!parsed.is_object()) {
    spdlog::warn("ad units: {} is not a JSON object; the identifiers in use stay", json);
    return std::nullopt;
  }
  AdmobAdUnits result = *this;
  for (const NamedMember& member : kMembers) {
    const auto found = parsed.find(member.name);
    if (found == parsed.end()) {
      continue;  // a record without this member keeps the identifier in use
    }
    if (!found->is_string()) {
      spdlog::warn("ad units: member {} of {} is not a string; the identifiers in use stay",
                   member.name, json);
      return std::nullopt;
    }
    result.*member.field = found->get<std::string>();
  }
  return result;
}

}  // namespace busline
