// The remote configuration and the ad-unit record on any bytes: the file's text as a fetch
// takes it, the record the ad-unit loader reads from it, and the same bytes as a stored record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "FuzzLog.h"
#include "ads/AdmobAdUnits.h"
#include "platform/ads/AdUnitId.h"
#include "platform/ads/FileRemoteConfig.h"

namespace {

using busline::AdmobAdUnits;

void CheckUsable(const std::optional<AdmobAdUnits>& units) {
  if (!units) {
    return;
  }
  for (const std::string* id :
       {&units->BannerID, &units->MrecID, &units->InterstitialID, &units->RewardedID}) {
    if (!platform::AdUnitId::HasPublishedForm(*id)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  busline::fuzz::FuzzLog::Install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const AdmobAdUnits shipped(true);
  platform::FileRemoteConfig config{"remote-config.json"};
  if (config.TakeValues(text, "remote-config.json")) {
    CheckUsable(shipped.WithJson(config.GetJson("AdmobSettings", "{}")));
  }
  CheckUsable(shipped.WithJson(text));
  return 0;
}
