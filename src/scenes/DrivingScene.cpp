/*
 * Builds a driving scene as a coroutine in slices, so a background load can show how far it has
 * come. The two data files are read first, then streets, cameras, people, bays, traffic, HUD,
 * buses, driver and controllers are created, and at the end everything is connected. Each step
 * returns a small struct of pointers into the scene, and later steps take those structs, so the
 * order of the calls in Build follows what each one needs. Null pointers in the session struct
 * mark a scene without the career parts.
 */
#include "scenes/DrivingScene.h"

#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "audio/GameAudios.h"
#include "autopilot/Autopilot.h"
#include "platform/anim/Animator.h"
#include "platform/character/ThirdPersonUserControl.h"
#include "platform/character/WalkControls.h"
#include "platform/core/Camera.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleCamera.h"
#include "rides/Driver.h"
#include "rides/PassengerManager.h"
#include "rides/RideBoardBuilder.h"
#include "scenes/BoostBuilder.h"
#include "scenes/CareerScriptBuilder.h"
#include "scenes/ControlsBuilder.h"
#include "scenes/DriverCameraBuilder.h"
#include "scenes/MinimapBuilder.h"
#include "scenes/ObjectiveBuilder.h"
#include "scenes/SceneAudio.h"
#include "session/CareerModeTimer.h"
#include "session/HudBuilder.h"
#include "session/LevelManager.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "session/RewardOfferBuilder.h"
#include "session/TypeWriterEffect.h"
#include "state/BusCatalog.h"
#include "state/GameConstants.h"
#include "state/SpawnManagerScriptableObject.h"
#include "town/BayBuilder.h"
#include "town/BusBuilder.h"
#include "town/Palette.h"
#include "town/PeopleBuilder.h"
#include "town/SceneObjects.h"
#include "town/StaticBatch.h"
#include "town/StreetBuilder.h"
#include "town/TownLayout.h"
#include "town/TownVariantLook.h"
#include "town/TrafficBuilder.h"
#include "uikit/SceneRefs.h"
#include "uikit/UiKit.h"
#include "world/GpsHandler.h"
#include "world/SpeedHandler.h"
#include "world/SpeedometerBuilder.h"

namespace busline {

namespace {

using platform::GameObject;
using platform::Ref;

// The cameras and route shared by every bus; only the chosen bus uses them.
struct Views {
  // The camera object; the follow component below sits on this same object, so switching the
  // object off stops both.
  GameObject* vehicleCamera = nullptr;
  platform::VehicleCamera* follow = nullptr;
  GameObject* minimap = nullptr;
  GpsHandler* gps = nullptr;
};

// Filled in two stages: the pools come first because the bays are built from them, the driver and
// his camera only once the HUD and the buses exist.
struct People {
  PeopleBuilder::Pools pools;
  GameObject* driver = nullptr;
  GameObject* driverCamera = nullptr;
};

// The controllers of the session, each on its own object: the career clock stops all routines
// of its object to cancel a pending failure, so nothing else may run there.
struct Session {
  Manager* manager = nullptr;
  Refueling* refueling = nullptr;
  PassengerManager* dispatch = nullptr;
  CareerModeTimer* timer = nullptr;
  LevelManager* script = nullptr;
};

// The clips are plain fields of one component, so a sound added to GameAudios must also be
// assigned here or it stays unset.
void BuildAudio(platform::Scene& scene) {
  SceneAudio::Music(scene,
                    {SceneAudio::Clip("TownDay", "town-day.ogg"),
                     SceneAudio::Clip("TownEvening", "town-evening.ogg")},
                    false);
  SceneAudio::Effects(scene);
  auto* clips = SceneObjects::Create(scene, "GameAudios")->AddComponent<GameAudios>();
  clips->Fail = SceneAudio::Clip("Fail", "fail.ogg");
  clips->Complete = SceneAudio::Clip("Complete", "complete.ogg");
  clips->HornSoundClip = SceneAudio::Clip("Horn", "horn.ogg");
  clips->ScreamSound = SceneAudio::Clip("Scream", "scream.ogg");
  clips->RideBarCompleteSound = SceneAudio::Clip("RideBarComplete", "ride-bar-complete.ogg");
}

Views BuildViews(platform::Scene& scene) {
  Views views;
  views.vehicleCamera = SceneObjects::Create(scene, "VehicleCamera");
  views.vehicleCamera->AddComponent<platform::Camera>();
  views.follow = views.vehicleCamera->AddComponent<platform::VehicleCamera>();
  // Starts switched off; the driver component is given this object together with the on-foot
  // camera.
  views.vehicleCamera->SetActive(false);

  const MinimapBuilder::Views map = MinimapBuilder::Build(scene);
  views.minimap = map.camera;
  views.minimap->SetActive(false);  // the dispatch shows it with the first ride
  // The pointer is kept although its object is switched off next: the bays, the dispatch, the
  // manager, the objective and the autopilot all receive it while building.
  views.gps = map.gps;
  views.gps->gameObject().SetActive(false);
  return views;
}

// The buses are built in catalogue order, so an index into the result is also the bus number the
// garage stores. All of them are given the same walk-in place.
std::vector<Ref<platform::Transform>> BuildBuses(platform::Scene& scene, const BusCatalog& catalog,
                                                 const TownLayout& town,
                                                 const BusBuilder::Shared& shared) {
  std::vector<Ref<platform::Transform>> buses;
  for (std::size_t i = 0; i < catalog.buses.size(); ++i) {
    buses.emplace_back(
        &BusBuilder::Build(scene, static_cast<int>(i), catalog.buses[i], town.walkInBus, shared)
             ->transform());
  }
  return buses;
}

// The bus the garage chose, which the driver walks to and the dispatch measures from.
std::size_t ChosenBus(std::size_t buses) {
  // With three buses, 2 is taken as it is, while 3 or -1 is logged and answered with 0. The caller
  // indexes both the catalogue and the built buses with the result, so the catalogue must hold at
  // least one bus.
  const int chosen = GameConstants::selectedVehicle;
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= buses) {
    spdlog::error("bus {} was chosen, the town has buses 0 to {}; bus 0 stands in", chosen,
                  buses - 1);
    return 0;
  }
  return static_cast<std::size_t>(chosen);
}

// Returns the driver and, on the way, writes his camera into `people`; the caller stores the
// returned object there too. The camera, the views and the HUD's on-foot controls must exist or be
// buildable by now, which is why this runs after them.
GameObject* BuildDriver(platform::Scene& scene, const TownLayout& town,
                        const BusCatalog::Bus& chosenBus, const Views& views,
                        const HudBuilder::Hud& hud, People& people) {
  GameObject* driver =
      PeopleBuilder::Figure(scene, "Driver", nullptr, PeopleBuilder::DriverUniform());
  driver->transform().SetPositionAndRotation(town.walkInDriver.position,
                                             town.walkInDriver.rotation());
  auto* controls = driver->AddComponent<platform::WalkControls>();
  auto* walking = driver->AddComponent<platform::ThirdPersonUserControl>();
  walking->controls = controls;
  walking->SetEnabled(false);  // the driver turns it on when the walk-in begins
  // The complement of the kerb layer's mask: every layer bit is set except that one.
  walking->solidLayers = ~platform::Layers::Mask(StaticBatch::kKerbLayer);  // he steps up kerbs

  // The camera needs the driver's object to follow, and the walking component needs the camera's
  // transform, so the view can only be set after both exist.
  people.driverCamera = DriverCameraBuilder::Build(scene, *driver, *hud.driverControls);
  walking->view = &people.driverCamera->transform();

  // The marker at the driver's door of the bus standing for the walk-in.
  const glm::vec3 door =
      town.walkInBus.position + town.walkInBus.rotation() * BusBuilder::DriverDoor(chosenBus);
  // The door position is an offset in the bus's own frame, turned by the bus's rotation and then
  // added to its position. For a bus at (10, 0, 20) with no turn and a door at (-1, 0, 3), the
  // marker lies at (9, 0, 23); without the rotation it would miss the door of any turned bus.
  GameObject* marker = SceneObjects::Place(scene, "SittingPoint", {door, town.walkInBus.heading});
  // About as large as the door's volume, which takes the driver anywhere on it.
  SceneObjects::DrawBox(*marker, {2.4f, 0.05f, 2.4f}, Palette::kBayMarker);
  // Hidden at first; the driver component below holds the marker.
  marker->SetActive(false);

  auto* seat = driver->AddComponent<Driver>();
  seat->vehicleCamera = views.vehicleCamera;
  seat->driverCamera = people.driverCamera;
  seat->drivingCanvas = hud.driving;
  seat->driverCanvasControl = hud.driverControls;
  seat->thirdPersonUserControl = walking;
  seat->sittingPointParticle = marker;
  return driver;
}

// Outside the career the timer and the script stay null, and the later steps tell the modes apart
// by that. The two are created together, so one is null exactly when the other is.
Session BuildSession(platform::Scene& scene, bool career) {
  Session session;
  session.refueling = SceneObjects::Create(scene, "Refueling")->AddComponent<Refueling>();
  session.manager = SceneObjects::Create(scene, "Manager")->AddComponent<Manager>();
  session.dispatch =
      SceneObjects::Create(scene, "PassengerManager")->AddComponent<PassengerManager>();
  if (career) {
    session.timer = SceneObjects::Create(scene, "CareerModeTimer")->AddComponent<CareerModeTimer>();
    session.script = SceneObjects::Create(scene, "LevelManager")->AddComponent<LevelManager>();
  }
  return session;
}

// The HUD has written its part of the manager's references; the scene's parts join them.
void WireManager(Manager& manager, HudBuilder::Hud& hud, const Views& views, const People& people,
                 const BayBuilder::Bays& bays, const StreetBuilder::Streets& streets,
                 const Session& session, std::vector<Ref<platform::Transform>> buses) {
  // A reference into the HUD struct, not a copy: the HUD's own entries are kept and the additions
  // are visible to whoever reads `hud.refs` later.
  ManagerScene& refs = hud.refs;
  // `buses` is a by-value parameter, so moving from it leaves the caller's list intact for the
  // speedometer and the controls, which are built from it afterwards.
  refs.gameVehicle = std::move(buses);
  refs.gameDriver = people.driver;
  refs.vehicleStartPosition = bays.startPoints;
  refs.startPointMarkers = bays.startPointMarkers;
  refs.vehicleCamera = views.follow;
  refs.environment = streets.environment;
  refs.gpsHandler = views.gps;
  refs.mapCamera = views.minimap;
  refs.refueling = session.refueling;
  refs.respawnPosition = bays.respawn;
  refs.stateSave = &SpawnManagerScriptableObject::Asset();
  refs.driverCamera = people.driverCamera;
  // Looked up on the driver's object, as BuildDriver does not add an animator itself.
  refs.diverAnim = people.driver->GetComponent<platform::Animator>();
  // Comes last so that the manager is given the complete set; a field added to ManagerScene has to
  // be filled above this call.
  manager.Wire(refs);
}

// Connects the fuel, the dispatch, and the clock and script of a career scene. The fuel component
// gets the same shared state asset as the manager, so both work on one record.
void WireRest(const Session& session, const TownLayout& town, const HudBuilder::Hud& hud,
              const Views& views, const People& people, const BayBuilder::Bays& bays,
              const StreetBuilder::Streets& streets, Ref<platform::Transform> chosenBus) {
  Refueling& fuel = *session.refueling;
  fuel.fuelImage = hud.fuelGauge;
  fuel.fuelRemaing = hud.fuelPercent;
  fuel.outOfFuelText = hud.lowFuel;
  fuel.fuelRevivePanel = hud.emptyTank;
  fuel.Data = &SpawnManagerScriptableObject::Asset();

  PassengerManager& dispatch = *session.dispatch;
  dispatch.parentPassenger = people.pools.parent;
  dispatch.passengersFemale = people.pools.female;
  dispatch.passengersMale = people.pools.male;
  dispatch.northSideRides = bays.northSideRides;
  dispatch.southSideRides = bays.southSideRides;
  dispatch.startFiveRides = bays.startFiveRides;
  dispatch.northStation = streets.northStation;
  dispatch.southStation = streets.southStation;
  // Only the chosen bus is passed on; the dispatch never sees the others through this field.
  dispatch.vehicleCurrentPosition = std::move(chosenBus);
  dispatch.gpsHandler = views.gps;
  dispatch.mapCamera = views.minimap;

  // The script is used unchecked here because it exists whenever the timer does. The HUD has a
  // clock in every mode, so a scene without a timer hides it.
  if (session.timer) {
    session.timer->timeToCompleteLevel = town.timeToCompleteLevel;
    session.timer->totalTimeText = hud.clock;
    session.script->fadeImage = hud.refs.fadeImage;
  } else {
    hud.clock->gameObject().SetActive(false);
  }
}

// Off until a test or the demo mode switches it on.
Autopilot* BuildAutopilot(platform::Scene& scene, const std::string& name,
                          const BayBuilder::Bays& bays) {
  // Created disabled, with only its scene name and fuel bays; Build adds the tank, route, inputs,
  // cars and walkers once those exist. HeadlessSession is one place that enables it.
  auto* autopilot = SceneObjects::Create(scene, "Autopilot")->AddComponent<Autopilot>();
  autopilot->sceneName = name;
  autopilot->fuelBays = bays.fuelBays;
  autopilot->SetEnabled(false);
  return autopilot;
}

}  // namespace

// The parameters are references and the body runs across several resumptions, so the scene and the
// entry must both live until the coroutine has finished. The name is copied into the frame.
platform::SceneBuild DrivingScene::Build(platform::Scene& scene, const SceneEntry& entry) {
  const std::string name(entry.name);
  const bool career = entry.kind == SceneKind::kCareer;
  const TownVariantLook& look = TownVariantLook::Of(entry.variant);
  std::string error;
  // The catalogue is read only if the town loaded, so `error` keeps the first failure and the one
  // test on `catalog` below covers both files. After it, both optionals can be dereferenced
  // freely.
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  const std::optional<BusCatalog> catalog =
      town ? BusCatalog::Load(BusCatalog::DefaultFile(), error) : std::nullopt;
  if (!catalog) {
    // A failed load still leaves a scene that shows the reason, rather than an empty one, and
    // nothing else is built.
    UiKit::Notice(scene, name, platform::TrF("The town could not be built: {}", error));
    co_return;
  }
  co_yield 0.05f;
  const StreetBuilder::Streets streets = StreetBuilder::Build(scene, *town, look);
  co_yield 0.25f;
  const Views views = BuildViews(scene);
  People people;
  people.pools = PeopleBuilder::BuildPassengers(scene, town->passengers);
  // Needs the passenger pools and the GPS handler, hence its place after the views and the people.
  const BayBuilder::Bays bays = BayBuilder::Build(scene, *town, people.pools, *views.gps);
  co_yield 0.45f;
  const TrafficBuilder::Traffic traffic = TrafficBuilder::Build(scene, *town, look.traffic);
  BuildAudio(scene);
  SceneObjects::Create(scene, "EventSystem")->AddComponent<platform::EventSystem>();
  // The HUD comes before the buses, since they are given the root of its pedals, and before the
  // driver, who is given its canvases.
  HudBuilder::Hud hud = HudBuilder::Build(scene, name);
  co_yield 0.6f;
  const std::vector<Ref<platform::Transform>> buses =
      BuildBuses(scene, *catalog, *town, {views.vehicleCamera, hud.pedals.root});
  // Settled once here, so that the driver's door, taken from the catalogue, and the dispatch's
  // bus, taken from the scene, belong to the same bus.
  const std::size_t chosen = ChosenBus(buses.size());
  people.driver = BuildDriver(scene, *town, catalog->buses[chosen], views, hud, people);
  co_yield 0.7f;
  const Session session = BuildSession(scene, career);
  WireManager(*session.manager, hud, views, people, bays, streets, session, buses);
  session.manager->speedHandler = SpeedometerBuilder::Build(scene, *hud.driving, buses);
  WireRest(session, *town, hud, views, people, bays, streets, buses[chosen]);
  // Runs when the manager and the fuel component have their references, and passes a null timer
  // outside the career.
  HudBuilder::Wire(hud, *session.manager, *session.refueling, session.timer, name);
  // Gathers the objects that the objective is told about. Entries may be null, as the loop below
  // adds one for a dialogue or story panel that is unset, so the receiver has to accept that.
  std::vector<GameObject*> covers{RideBoardBuilder::Build(scene, *hud.driving, name, career),
                                  RewardOfferBuilder::Build(scene, hud, name, *session.manager)};
  if (session.script) {
    // Must precede the loop, which reads the script's dialogue and story panels: nothing earlier
    // in this recipe sets them.
    CareerScriptBuilder::Build(scene, *town, people.pools, *hud.canvas, *session.script);
    for (const Ref<TypeWriterEffect>& panel : {session.script->dialogue, session.script->story}) {
      covers.push_back(panel ? &panel->gameObject() : nullptr);
    }
  }
  ObjectiveBuilder::Build(scene, hud, *views.gps, covers);
  // Built near the end because it is fed from nearly every earlier step; the boost builder in turn
  // needs the autopilot and the manager.
  Autopilot* autopilot = BuildAutopilot(scene, name, bays);
  autopilot->tank = session.refueling;
  autopilot->gpsRoute = views.gps;
  autopilot->playerInputs = ControlsBuilder::Build(hud, buses, *people.driver, *views.follow);
  BoostBuilder::Build(scene, *town, *session.manager, *autopilot);
  autopilot->cars = traffic.cars;
  autopilot->walkers = traffic.walkers;
  co_yield 0.8f;
  // The navigation mesh is built in a slice of its own, after the last progress report, when all
  // the other builders have placed their objects.
  streets.navigation->BuildNavMesh();
}

// The lambda holds a reference, so the entry must outlive the builder and any build it started.
// The coroutine refers to the entry itself and not to the lambda, which may therefore go earlier.
platform::SceneBuilder DrivingScene::Builder(const SceneEntry& entry) {
  return [&entry](platform::Scene& scene) { return Build(scene, entry); };
}

}  // namespace busline
