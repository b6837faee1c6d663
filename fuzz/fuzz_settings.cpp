// The game's settings file on any bytes: only identifiers of the published form reach the kit,
// and the remote configuration's file name is a sane one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/ads/AdUnitId.h"
#include "state/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using busline::fuzz::Check;
  const busline::GameSettings settings =
      busline::GameSettings::Parse(busline::fuzz::Text(data, size), "settings.json");
  for (const std::string* id :
       {&settings.bannerId, &settings.mrecId, &settings.interstitialId, &settings.rewardedId}) {
    Check(id->empty() || platform::AdUnitId::HasPublishedForm(*id));
  }
  Check(!settings.remoteConfigFile.empty() && settings.remoteConfigFile.size() <= 1024);
  return 0;
}
