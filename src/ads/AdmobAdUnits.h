// The four ad-unit identifiers as one record, and its JSON text as stored under "AdmobSettings"
// and served by the remote configuration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace busline {

struct AdmobAdUnits {
  std::string BannerID;
  std::string MrecID;
  std::string InterstitialID;
  std::string RewardedID;

  // The shipped default identifiers; the argument is not used.
  explicit AdmobAdUnits(bool value);

  // A JSON object with the four members in field order.
  std::string ToJson() const;
  // This record with the members found in `json` replacing its own; nullopt (and a warning)
  // when `json` is not a small JSON object or one of the four members is not an identifier of
  // the ad network's published form.
  std::optional<AdmobAdUnits> WithJson(std::string_view json) const;
};

}  // namespace busline
