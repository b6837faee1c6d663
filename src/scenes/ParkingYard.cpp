/*
 * Builds a parking level as a coroutine that yields a fraction between its stages. The bus catalog
 * is loaded first, since nothing else can be built without it; then come the yard, the cameras and
 * HUD, the buses and the driver. Each stage hands its objects to the next, and they meet in the
 * ParkingScene references that the HUD builder starts, Refs extends and the controller receives
 * through Wire. The autopilot is added last, because it needs the controls, buses and pickups made
 * before it.
 */
#include "scenes/ParkingYard.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "audio/GameAudios.h"
#include "autopilot/ParkingAutopilot.h"
#include "parking/ParkingHudBuilder.h"
#include "parking/ParkingManager.h"
#include "parking/VehicleController.h"
#include "platform/core/Camera.h"
#include "platform/core/Random.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/ShowcaseCamera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/BoostBuilder.h"
#include "scenes/ControlsBuilder.h"
#include "scenes/MinimapBuilder.h"
#include "scenes/SceneAudio.h"
#include "state/BusCatalog.h"
#include "state/SceneTable.h"
#include "town/BusBuilder.h"
#include "town/PeopleBuilder.h"
#include "town/SceneObjects.h"
#include "town/YardBuilder.h"
#include "uikit/SceneRefs.h"
#include "uikit/UiKit.h"
#include "world/MapLookAtCamera.h"
#include "world/SpeedHandler.h"
#include "world/SpeedometerBuilder.h"

namespace busline {

namespace {

using platform::GameObject;
using platform::Ref;

// The cameras and the minimap, kept together because the buses, the references and the autopilot
// need them after BuildViews has returned. The pointers do not own what they point at.
struct Views {
  platform::VehicleCamera* follow = nullptr;
  platform::ShowcaseCamera* showcase = nullptr;
  MinimapBuilder::Views map;
};

void BuildAudio(platform::Scene& scene) {
  SceneAudio::Music(scene, {SceneAudio::Clip("TownDay", "town-day.ogg")}, true);
  SceneAudio::Effects(scene);
  auto* clips = SceneObjects::Create(scene, "GameAudios")->AddComponent<GameAudios>();
  clips->Complete = SceneAudio::Clip("Complete", "complete.ogg");
}

// Of the two vehicle cameras only the follow camera starts active. The minimap's camera is
// separate and draws into its own texture.
Views BuildViews(platform::Scene& scene) {
  Views views;
  GameObject* follow = SceneObjects::Create(scene, "VehicleCamera");
  follow->AddComponent<platform::Camera>();
  views.follow = follow->AddComponent<platform::VehicleCamera>();
  GameObject* showcase = SceneObjects::Create(scene, "ShowcaseCamera");
  showcase->AddComponent<platform::Camera>();
  views.showcase = showcase->AddComponent<platform::ShowcaseCamera>();
  showcase->SetActive(false);  // the bay switches to it
  views.map = MinimapBuilder::Build(scene);
  return views;
}

// Every bus of the garage, each with the parking scene's part; the controller activates the one in
// use. Bought upgrades reach a bus through BusBuilder::Build, the one place every scene's buses
// are made.
std::vector<Ref<platform::Transform>> BuildBuses(platform::Scene& scene, const BusCatalog& catalog,
                                                 const YardBuilder::Yard& yard,
                                                 const BusBuilder::Shared& shared) {
  std::vector<Ref<platform::Transform>> buses;
  for (std::size_t i = 0; i < catalog.buses.size(); ++i) {
    // The buses all start at the yard's first spawn point, so that list must not be empty. The
    // result keeps the catalog's order, which makes entry i the bus of record i.
    GameObject* bus = BusBuilder::Build(scene, static_cast<int>(i), catalog.buses[i],
                                        yard.spawnPoints.front(), shared);
    bus->AddComponent<VehicleController>();
    buses.emplace_back(&bus->transform());
  }
  return buses;
}

// Turns each kind of obstacle into a function that places one at a given point, so nothing is
// placed while the scene is being built.
std::vector<ObstacleTemplate> ObstacleKinds(platform::Transform& parent) {
  std::vector<ObstacleTemplate> kinds;
  for (const YardBuilder::Obstacle kind : YardBuilder::kObstacles) {
    // Both captures are copies, because the function outlives this loop. The parent is held
    // through a Ref and tested at each call: once it is gone, the function returns null instead of
    // placing an obstacle under it.
    kinds.emplace_back([kind, at = Ref<platform::Transform>(&parent)](
                           const platform::Transform& point) -> GameObject* {
      return at ? YardBuilder::Place(kind, *at, point) : nullptr;
    });
  }
  return kinds;
}

// The HUD has written its part of the controller's references; the yard's parts join them.
ParkingScene& Refs(const YardBuilder::Built& yard, ParkingHudBuilder::Hud& hud, const Views& views,
                   std::vector<Ref<platform::Transform>> buses, GameObject* driver) {
  // A reference into the HUD's own set and not a copy, so the result is valid only as long as hud
  // is. Build still adds the speedometer through it.
  ParkingScene& refs = hud.refs;
  refs.SpawnPoints = yard.spawnPoints;
  refs.LevelObstaclesPoints = yard.obstaclePoints;
  refs.LevelObstacles = ObstacleKinds(*yard.obstacles);
  refs.FinalParkingObjectPoints = yard.bayPoints;
  refs.FinalParkingObject = yard.bay;
  // The list came in by value, so moving it here leaves the caller's list whole; Build uses that
  // one again for the speedometer and the player's inputs.
  refs.Vehicles = std::move(buses);
  refs.driver = driver;
  refs.vehicleCamera = views.follow;
  refs.cameraCarSelection = views.showcase;
  refs.environment = yard.environment;
  refs.navigation = yard.navigation;
  // The route leads to the bay wherever the level puts it.
  views.map.gps->Target = yard.bay;
  refs.gpsHandler = views.map.gps;
  refs.mapLookAtCamera = views.map.camera->GetComponent<MapLookAtCamera>();
  return refs;
}

void BuildAutopilot(platform::Scene& scene, const TownLayout::Area& lot,
                    std::vector<Ref<platform::Component>> playerInputs,
                    const std::vector<GameObject*>& boostPickups) {
  auto* autopilot = SceneObjects::Create(scene, "Autopilot")->AddComponent<ParkingAutopilot>();
  autopilot->sceneName = SceneTable::Name(SceneKind::kParking);
  // The lot's corners on the ground plane: x and z go into a two-part vector, and height is left
  // out.
  autopilot->lotMin = {lot.x0, lot.z0};
  autopilot->lotMax = {lot.x1, lot.z1};
  autopilot->playerInputs = std::move(playerInputs);
  autopilot->boostPickups.assign(boostPickups.begin(), boostPickups.end());
  // Switched off from the start, so it takes no part until something enables it.
  autopilot->SetEnabled(false);
}

platform::SceneBuild Build(platform::Scene& scene) {
  std::string error;
  const std::optional<BusCatalog> catalog = BusCatalog::Load(BusCatalog::DefaultFile(), error);
  // Without a catalog there are no buses, so the scene gets a notice with the reason and the
  // coroutine ends before a yard is drawn. Past this point the catalog can be dereferenced.
  if (!catalog) {
    UiKit::Notice(scene, SceneTable::Name(SceneKind::kParking),
                  platform::TrF("The buses could not be read: {}", error));
    co_return;
  }
  const std::vector<YardBuilder::Yard>& yards = YardBuilder::Yards();
  // Relies on Range leaving out its upper bound, so that three yards give index 0, 1 or 2, and on
  // there being at least one yard.
  const YardBuilder::Yard& yard =
      yards[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(yards.size())))];
  const YardBuilder::Built built = YardBuilder::Build(scene, yard);
  co_yield 0.3f;
  BuildAudio(scene);
  const Views views = BuildViews(scene);
  SceneObjects::Create(scene, "EventSystem")->AddComponent<platform::EventSystem>();
  ParkingHudBuilder::Hud hud =
      ParkingHudBuilder::Build(scene, SceneTable::Name(SceneKind::kParking));
  co_yield 0.5f;
  // Has to follow the views and the HUD, because each bus is handed the follow camera's object and
  // the root of the pedals.
  const std::vector<Ref<platform::Transform>> buses =
      BuildBuses(scene, *catalog, yard, {&views.follow->gameObject(), hud.pedals.root});
  GameObject* driver =
      PeopleBuilder::Figure(scene, "Driver", nullptr, PeopleBuilder::DriverUniform());
  co_yield 0.7f;
  auto* parking = SceneObjects::Create(scene, "ParkingManager")->AddComponent<ParkingManager>();
  ParkingScene& refs = Refs(built, hud, views, buses, driver);
  // The last reference to be filled in. It must be set before Wire passes the set to the
  // controller.
  refs.speedHandler = SpeedometerBuilder::Build(scene, *hud.driving, buses);
  parking->Wire(refs);
  ParkingHudBuilder::Wire(hud, *parking, SceneTable::Name(SceneKind::kParking));
  const std::vector<GameObject*> pickups = BoostBuilder::Build(scene, yard.boostPickups);
  // The components that BusInputs returns become the autopilot's playerInputs. Its null argument
  // marks a control this scene does without.
  BuildAutopilot(scene, yard.lot,
                 ControlsBuilder::BusInputs(hud.pedals, *hud.canvas, nullptr,
                                            {hud.pause, hud.pauseResume}, buses, *views.follow),
                 pickups);
}

}  // namespace

// Hands over the coroutine function and not a build already begun, so a yard is drawn afresh
// whenever it is run.
platform::SceneBuilder ParkingYard::Builder() {
  return Build;
}

}  // namespace busline
