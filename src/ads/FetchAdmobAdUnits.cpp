#include "ads/FetchAdmobAdUnits.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/ads/AdKit.h"
#include "platform/core/Ref.h"
#include "platform/storage/PlayerPrefs.h"

namespace busline {

namespace {
// The cache is read a moment after the scene starts, and handed to the kit a moment later.
constexpr float kLoadDelay = 1.0f;
constexpr float kSetIdsDelay = 0.2f;
// Shorter than this holds no identifier; the empty object "{}" is the configured default.
constexpr std::size_t kShortestRecord = 3;
}  // namespace

// The fetch started at launch may complete before the scene that makes this loader exists.
void FetchAdmobAdUnits::Awake() {
  if (!platform::RemoteConfig::Installed()) {
    return;
  }
  if (const std::optional<platform::ConfigResponse>& last =
          platform::RemoteConfig::Get().LastResponse()) {
    OnFetchCompleted(*last);
  }
}

void FetchAdmobAdUnits::OnEnable() {
  if (!platform::RemoteConfig::Installed()) {
    return;
  }
  subscribedConfig = &platform::RemoteConfig::Get();
  // A weak reference: the handler stays harmless should the service outlive the subscription.
  fetchCompleted = subscribedConfig->FetchCompleted.Subscribe(
      [self = platform::Ref<FetchAdmobAdUnits>(this)](const platform::ConfigResponse& response) {
        if (FetchAdmobAdUnits* fetcher = self.Get()) {
          fetcher->OnFetchCompleted(response);
        }
      });
}

void FetchAdmobAdUnits::OnDisable() {
  // The pointer is compared before it is used: if the service was replaced or removed meanwhile,
  // it may point to a destroyed object.
  if (subscribedConfig && platform::RemoteConfig::Installed() &&
      &platform::RemoteConfig::Get() == subscribedConfig) {
    subscribedConfig->FetchCompleted.Unsubscribe(fetchCompleted);
  }
  subscribedConfig = nullptr;
  fetchCompleted = {};
}

void FetchAdmobAdUnits::Start() {
  (void)StartRoutine(LoadAndApply());
}

// The kit gets the identifiers about 1.2 seconds after Start. A fetch that finishes before Load
// has already stored its record, so Load reads that one back and not an older copy.
platform::Routine FetchAdmobAdUnits::LoadAndApply() {
  co_await platform::WaitForSeconds(kLoadDelay);
  Load();
  co_await platform::WaitForSeconds(kSetIdsDelay);
  SetIDs();
}

void FetchAdmobAdUnits::Save(AdmobAdUnits value) {
  RemoteAdUnits = std::move(value);
  platform::PlayerPrefs::SetString(AdUnitsKey, RemoteAdUnits.ToJson());
  platform::PlayerPrefs::Save();
}

void FetchAdmobAdUnits::Load() {
  if (!platform::PlayerPrefs::HasKey(AdUnitsKey)) {
    Save(AdmobAdUnits(true));
    return;
  }
  // A stored record that is refused leaves both the identifiers in use and the stored text as they
  // were.
  if (auto stored = RemoteAdUnits.WithJson(platform::PlayerPrefs::GetString(AdUnitsKey))) {
    RemoteAdUnits = std::move(*stored);
  }
}

void FetchAdmobAdUnits::SetIDs() {
  platform::AdKit& kit = platform::AdKit::Get();
  kit.SetBannerId(RemoteAdUnits.BannerID);
  kit.SetMrecId(RemoteAdUnits.MrecID);
  kit.SetInterstitialId(RemoteAdUnits.InterstitialID);
  kit.SetRewardedId(RemoteAdUnits.RewardedID);
}

void FetchAdmobAdUnits::OnFetchCompleted(const platform::ConfigResponse& response) {
  if (response.requestStatus != platform::FetchStatus::Success) {
    return;
  }
  const std::string json = platform::RemoteConfig::Get().GetJson(AdUnitsKey, "{}");
  // The fallback "{}" has 2 characters and stops here, so a configuration without the record
  // causes no store write.
  if (json.size() < kShortestRecord) {
    return;
  }
  if (auto fetched = RemoteAdUnits.WithJson(json)) {
    Save(std::move(*fetched));
    SetIDs();
  }
}

}  // namespace busline
