// The game's settings file on any bytes: only identifiers of the published form reach the kit,
// the remote configuration's file name is a sane one, and its address one the HTTP client takes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/ads/AdUnitId.h"
#include "platform/net/HttpClient.h"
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
  Check(settings.remoteConfigUrl.empty() ||
        platform::HttpClient::Refusal(settings.remoteConfigUrl).empty());
  return 0;
}
