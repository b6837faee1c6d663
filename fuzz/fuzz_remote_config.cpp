// The remote configuration and the ad-unit record on any bytes: a configuration's text as a
// fetch takes it, the record the ad-unit loader reads from it, and the same bytes as a stored
// record.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "FuzzSupport.h"
#include "ads/AdmobAdUnits.h"
#include "platform/ads/AdUnitId.h"
#include "platform/ads/ConfigValues.h"

namespace {

using busline::AdmobAdUnits;
using busline::fuzz::Check;

// Only identifiers of the published form are taken.
void CheckUsable(const std::optional<AdmobAdUnits>& units) {
  if (!units) {
    return;
  }
  for (const std::string* id :
       {&units->BannerID, &units->MrecID, &units->InterstitialID, &units->RewardedID}) {
    Check(platform::AdUnitId::HasPublishedForm(*id));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = busline::fuzz::Text(data, size);
  const AdmobAdUnits shipped(true);
  platform::ConfigValues config;
  if (config.TakeText(text, "remote-config.json")) {
    CheckUsable(shipped.WithJson(config.GetJson("AdmobSettings", "{}")));
  }
  CheckUsable(shipped.WithJson(text));
  return 0;
}
