// The scene references of the driving session's manager: a scene's recipe (or a test's
// fixture) fills one of these and hands it over with `Manager::Wire`, so that every scene wires
// the session the same way. An empty reference is a part the scene does without.
#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class VehicleCamera;
}  // namespace platform

namespace busline {

class GpsHandler;
class Refueling;
class SpeedHandler;
struct SpawnManagerScriptableObject;

struct ManagerScene {
  std::vector<platform::Ref<platform::Transform>> gameVehicle;  // by bus index, garage order
  platform::Ref<platform::GameObject> gameDriver;
  std::vector<platform::Ref<platform::Transform>> vehicleStartPosition;
  platform::Ref<platform::GameObject> startPointMarkers;
  platform::Ref<platform::VehicleCamera> vehicleCamera;
  platform::Ref<platform::GameObject> drivingControls;
  platform::Ref<platform::GameObject> drivingCanvas;
  platform::Ref<platform::GameObject> levelCompletePanel;
  platform::Ref<platform::GameObject> taskCompletePanel;
  platform::Ref<platform::GameObject> failedPanel;
  platform::Ref<platform::Text> failReasonText;  // why the level failed, in words
  platform::Ref<platform::GameObject> pausePanel;
  platform::Ref<platform::GameObject> fuelRefillPanel;
  platform::Ref<platform::GameObject> watchVideoPanel;
  platform::Ref<platform::GameObject> reviveTimerPanel;
  platform::Ref<platform::Button> respawnButton;
  platform::Ref<platform::GameObject> engineStartBtn;
  platform::Ref<platform::Image> fadeImage;
  platform::Ref<platform::GameObject> environment;
  platform::Ref<platform::Text> currency;
  platform::Ref<platform::Text> totalNumberOfRides;
  platform::Ref<platform::Text> levelRewardText;
  platform::Ref<platform::Text> bonusRewardText;
  platform::Ref<platform::Text> doubleRewardText;
  platform::Ref<platform::Text> taskRewardText;
  platform::Ref<platform::Text> taskBonusRewardText;
  platform::Ref<platform::Text> taskDoubleRewardText;
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::Text> loadingPer;
  platform::Ref<platform::Image> loadingBar;
  platform::Ref<platform::GameObject> loadingAdPanel;
  platform::Ref<platform::Image> loadingAdBarFiller;
  platform::Ref<GpsHandler> gpsHandler;
  platform::Ref<platform::GameObject> mapCamera;
  platform::Ref<Refueling> refueling;
  platform::Ref<platform::Transform> respawnPosition;
  platform::Ref<SpeedHandler> speedHandler;  // follows the bus through a vehicle change
  // The asset of SpawnManagerScriptableObject::Asset(), which lives for the whole run.
  SpawnManagerScriptableObject* stateSave = nullptr;
  platform::Ref<platform::GameObject> driverCanvasControl;
  platform::Ref<platform::GameObject> driverCamera;
  platform::Ref<platform::Animator> diverAnim;
  platform::Ref<platform::GameObject> crashToast;
  std::vector<platform::Ref<platform::GameObject>> propsChangeVehicle;
};

}  // namespace busline
