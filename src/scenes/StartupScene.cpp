/*
 * Fills the given scene with three objects of one component each: the settings store, then the
 * wallet, then the ad-unit loader.
 */
#include "scenes/StartupScene.h"

#include "ads/FetchAdmobAdUnits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "state/MoneyManager.h"
#include "state/SettingHandler.h"

namespace busline {

void StartupScene::Build(platform::Scene& scene) {
  scene.CreateObject("SettingHandler")->AddComponent<SettingHandler>();
  scene.CreateObject("MoneyManager")->AddComponent<MoneyManager>();
  scene.CreateObject("AdUnits")->AddComponent<FetchAdmobAdUnits>();
}

}  // namespace busline
