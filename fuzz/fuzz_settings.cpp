// The game's settings file on any bytes: only identifiers of the published form reach the kit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzLog.h"
#include "platform/ads/AdUnitId.h"
#include "state/GameSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  busline::fuzz::FuzzLog::Install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const busline::GameSettings settings = busline::GameSettings::Parse(text, "settings.json");
  for (const std::string* id :
       {&settings.bannerId, &settings.mrecId, &settings.interstitialId, &settings.rewardedId}) {
    if (!id->empty() && !platform::AdUnitId::HasPublishedForm(*id)) {
      std::abort();
    }
  }
  if (settings.remoteConfigFile.empty() || settings.remoteConfigFile.size() > 1024) {
    std::abort();
  }
  return 0;
}
