#include "scenes/RunServices.h"

#include "ads/FetchAdmobAdUnits.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "state/MoneyManager.h"
#include "state/SettingHandler.h"

namespace busline {

void RunServices::Create(platform::Scene& scene) {
  // Later copies of these two remove themselves.
  scene.CreateObject("SettingHandler")->AddComponent<SettingHandler>();
  scene.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  // The loader hands the identifiers to the ad kit a moment after it starts, long after the
  // scene the player enters has replaced this one: it lives for the whole run, once.
  if (!platform::Engine::Current().FindObjectOfType<FetchAdmobAdUnits>()) {
    platform::GameObject* adUnits = scene.CreateObject("AdUnits");
    adUnits->AddComponent<FetchAdmobAdUnits>();
    platform::Object::DontDestroyOnLoad(adUnits);
  }
}

}  // namespace busline
