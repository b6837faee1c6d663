// Keeps the ad-unit identifiers: the shipped defaults on the first run, the stored copy later,
// and every copy a remote-configuration fetch brings, stored at once and handed to the ad kit.
#pragma once

#include <string_view>

#include "ads/AdmobAdUnits.h"
#include "platform/ads/RemoteConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "state/PlayerPrefsHandler.h"

namespace busline {

class FetchAdmobAdUnits : public platform::Component {
 public:
  using AdmobAdUnits = busline::AdmobAdUnits;

  static constexpr std::string_view AdUnitsKey = StoredKeyNamed("AdmobSettings");

  AdmobAdUnits RemoteAdUnits{true};  // the identifiers in use

  // Stores `value` as the identifiers in use and writes the store to disk.
  void Save(AdmobAdUnits value);
  // The stored identifiers, or the defaults stored on the first run.
  void Load();
  // Hands the identifiers in use to the ad kit.
  void SetIDs();
  void OnFetchCompleted(const platform::ConfigResponse& response);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  platform::Routine LoadAndApply();

  // Installed by the app or a test, which keeps it alive; unsubscribed from only while it is
  // still the installed service.
  platform::RemoteConfig* subscribedConfig = nullptr;
  platform::EventToken fetchCompleted;
};

}  // namespace busline
