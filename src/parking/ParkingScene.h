// The scene references of the parking controller: the parking scene's recipe (or a test's fixture)
// fills one of these and hands it over with `ParkingManager::Wire`. An empty reference is a part
// the scene does without.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
class NavMeshSurface;
class ShowcaseCamera;
class VehicleCamera;
}  // namespace platform

namespace busline {

class GpsHandler;
class MapLookAtCamera;
class SpeedHandler;

// Makes one obstacle of a kind standing on `point`: the engine copies no scene objects, so an
// obstacle template is the builder of its kind.
using ObstacleTemplate = std::function<platform::GameObject*(const platform::Transform& point)>;

struct ParkingScene {
  std::vector<platform::Ref<platform::Transform>> SpawnPoints;
  std::vector<platform::Ref<platform::Transform>> LevelObstaclesPoints;
  std::vector<ObstacleTemplate> LevelObstacles;
  std::vector<platform::Ref<platform::Transform>> FinalParkingObjectPoints;
  platform::Ref<platform::Transform> FinalParkingObject;  // with the "FinishPoint" trigger below it
  // By bus index, garage order; each bus has a CarController, a Rigidbody, CameraSettings and a
  // VehicleController.
  std::vector<platform::Ref<platform::Transform>> Vehicles;
  platform::Ref<platform::GameObject> LevelCompletePanel;
  platform::Ref<platform::GameObject> LevelFailedPanel;
  platform::Ref<platform::GameObject> LevelPausePanel;
  platform::Ref<platform::GameObject> watchVideoPanel;  // the offer of coins for a video
  platform::Ref<platform::Image> ParkingFillBar;
  platform::Ref<platform::GameObject> parkingBar;  // the fill bar with its track and caption
  platform::Ref<platform::GameObject> driver;
  platform::Ref<platform::GameObject> drivingControls;
  platform::Ref<platform::Image> fadeImage;
  platform::Ref<platform::Text> currency;
  platform::Ref<platform::Text> levelRewardText;
  platform::Ref<platform::Text> bonusRewardText;
  platform::Ref<platform::Text> doubleRewardText;
  platform::Ref<platform::Button> doubleRewardButton;  // spent once its reward is paid
  platform::Ref<platform::Text> totalNumberOfRides;
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::Text> loadingPer;
  platform::Ref<platform::Image> loadingBar;
  platform::Ref<platform::VehicleCamera> vehicleCamera;
  platform::Ref<platform::ShowcaseCamera> cameraCarSelection;
  platform::Ref<SpeedHandler> speedHandler;
  platform::Ref<GpsHandler> gpsHandler;  // the route line, its goal the bay
  platform::Ref<MapLookAtCamera> mapLookAtCamera;
  // The yard's ground, baked once the level's obstacles stand, so the route goes round them.
  platform::Ref<platform::NavMeshSurface> navigation;
  platform::Ref<platform::GameObject> environment;
};

}  // namespace busline
