/*
 * Builds a complete driving session in code, so that tests can work with a real Manager and its
 * HUD. Start puts the stored progress and the global session state in place first, then creates
 * the wallet, builds the scene and runs one frame, so the components wake to the state the test
 * asked for. BuildInto makes and wires the objects, and a registered scene runs it again on a
 * reload, which leaves the fixture's references pointing at the newest objects. The other helpers
 * read the stored money and the recorded events and step the engine by game time.
 */
#include "session/SessionFixture.h"

#include <memory>
#include <utility>

#include "audio/GameAudios.h"
#include "audio/MusicBase.h"
#include "audio/SoundBase.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Camera.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/LineRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/vehicle/DrivingControls.h"
#include "platform/vehicle/VehicleCamera.h"
#include "rides/PassengersPosition.h"
#include "rides/Player.h"
#include "session/HudBuilder.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SpawnManagerScriptableObject.h"
#include "world/CameraSettings.h"
#include "world/GpsHandler.h"
#include "world/MapLookAtCamera.h"

namespace busline::testsupport {

using platform::GameObject;
using platform::PlayerPrefs;
using platform::Ref;

namespace {

// Objects of one scene under one inactive root, so that every designer value is set before the
// first Awake runs, as in a scene file.
class Builder {
 public:
  explicit Builder(platform::Scene& scene) : root(scene.CreateObject("Session")) {
    root->SetActive(false);
  }
  // Switching the root on wakes the whole session at once. In BuildInto the builder is the first
  // local and so the last destroyed, which puts this after the final line of wiring.
  ~Builder() { root->SetActive(true); }
  // A copy would switch the root on when it went away, before the wiring was finished.
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // Without a parent the object goes under the root and sleeps until the builder is done. One made
  // with `active` false stays off even then, until something switches it on.
  GameObject* Object(const std::string& name, bool active = true,
                     platform::Transform* parent = nullptr) {
    GameObject* object = root->scene().CreateObject(name, parent ? parent : &root->transform());
    object->SetActive(active);
    return object;
  }

 private:
  GameObject* root;
};

GameObject* Bus(Builder& make, int index, GameObject& camera, GameObject& controls) {
  GameObject* bus = make.Object("Bus" + std::to_string(index), false);
  bus->tag = "Player";
  bus->transform().SetPosition({20.0f * static_cast<float>(index), 0.0f, 0.0f});
  auto* body = bus->AddComponent<platform::Rigidbody>();
  body->mass = 10000.0f;
  auto* hull = bus->AddComponent<platform::BoxCollider>();
  hull->size = {2.5f, 2.5f, 11.0f};
  // The hull is 2.5 high about a centre at 1.9, so its underside is at 0.65, clear of the ground,
  // whose top is at 0.
  hull->center = {0.0f, 1.9f, 0.0f};
  auto* pedals = bus->AddComponent<platform::DrivingControls>();
  auto* car = bus->AddComponent<platform::CarController>();
  car->controls = pedals;
  // The distance differs from bus to bus, 10 to 13, so the camera settings in use can be traced to
  // their bus.
  bus->AddComponent<CameraSettings>()->distance = 10.0f + static_cast<float>(index);
  auto* player = bus->AddComponent<Player>();
  player->cutSceneCamEnter = make.Object("EnterCam", true, &bus->transform());
  player->cutSceneCamExit = make.Object("ExitCam", true, &bus->transform());
  player->driverSittingPositionAtStart = &make.Object("Seat", true, &bus->transform())->transform();
  player->vehicleDoor = &make.Object("Door", true, &bus->transform())->transform();
  player->vehicleCam = &camera;
  player->drivingControls = &controls;
  return bus;
}

// A passenger point far above the town, so that no bus drives into it by chance.
GameObject* Point(Builder& make, const std::string& name, int index, GameObject& passenger) {
  // A point starts switched off, so an active one has been offered. Points of one list stand 30
  // apart, but those with the same index in different lists share a place, so tell them apart by
  // object and not by position.
  GameObject* point = make.Object(name + std::to_string(index), false);
  point->tag = "CheckPoint";
  point->transform().SetPosition({30.0f * static_cast<float>(index), 200.0f, 300.0f});
  auto* volume = point->AddComponent<platform::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {8.0f, 4.0f, 14.0f};
  point->AddComponent<PassengersPosition>()->passengersAtCheckPoint = {&passenger};
  return point;
}

std::vector<Ref<GameObject>> Points(Builder& make, const std::string& name, int count,
                                    GameObject& passenger) {
  std::vector<Ref<GameObject>> points;
  for (int i = 0; i < count; ++i) {
    points.emplace_back(Point(make, name, i, passenger));
  }
  return points;
}

}  // namespace

SessionFixture::SessionFixture() {
  engine.EmplaceModule<platform::PhysicsWorld>();
  // The pause is static state that outlives a test, so it is cleared before the next one.
  platform::AudioListener::SetPause(false);
}

// Each call makes a new clip, and the tests compare clips by pointer. That is why BuildInto hands
// out the members click, complete and fail instead of making clips of the same names.
platform::AudioClipPtr SessionFixture::Clip(const std::string& name) {
  return std::make_shared<const platform::AudioClip>(name, 1.0f);
}

void SessionFixture::Start(const SessionSetup& wanted) {
  // Kept for the whole test, because BuildInto reads the scene name, the vehicle and the level
  // times from it on a reload too.
  setup = wanted;
  PlayerPrefs::SetInt(PlayerPrefsHandler::isFirstTime, 1);
  PlayerPrefs::SetString(PlayerPrefsHandler::music, setup.music ? "ON" : "OFF");
  PlayerPrefs::SetString(PlayerPrefsHandler::sound, "ON");
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, setup.money);
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedRides, setup.completedRides);
  PlayerPrefs::SetInt(PlayerPrefsHandler::FirstFiveRidesCount, setup.introductoryRides);
  PlayerPrefs::SetInt(PlayerPrefsHandler::CM_Levels, setup.unlockedLevels);
  GameConstants::SelectedMode = setup.scene;
  GameConstants::SelectedLevel = setup.level;
  GameConstants::selectedVehicle = setup.vehicle;
  GameConstants::GameStartFromHome = setup.fromHome;
  GameConstants::Music = setup.music;

  GameObject* walletObject = GameObject::Create("Wallet");
  // Switched off while the component is added, so that the wallet wakes in one go and before any
  // object of the session.
  walletObject->SetActive(false);
  wallet = walletObject->AddComponent<MoneyManager>();
  walletObject->SetActive(true);

  BuildInto(platform::SceneManager::GetActiveScene());
  engine.Step(kFrame);
}

void SessionFixture::BuildInto(platform::Scene& scene) {
  Builder make(scene);

  auto* ground = make.Object("Ground")->AddComponent<platform::BoxCollider>();
  ground->size = {400.0f, 1.0f, 400.0f};
  ground->center = {0.0f, -0.5f, 0.0f};

  GameObject* cameraObject = make.Object("VehicleCamera", false);
  cameraObject->AddComponent<platform::Camera>();
  auto* camera = cameraObject->AddComponent<platform::VehicleCamera>();
  // The HUD comes before the buses because each bus is given its pedals.
  HudBuilder::Hud hud = HudBuilder::Build(scene, setup.scene);
  for (int i = 0; i < 4; ++i) {
    buses[static_cast<std::size_t>(i)] = Bus(make, i, *cameraObject, *hud.pedals.root);
  }
  platform::Transform& busInUse = buses[static_cast<std::size_t>(setup.vehicle)]->transform();

  driver = make.Object("Driver", false);
  auto* driverAnimator = driver->AddComponent<platform::Animator>();

  GameObject* effects = make.Object("Effects");
  effects->AddComponent<platform::AudioSource>();
  effects->AddComponent<SoundBase>()->Click = click;
  GameObject* musicObject = make.Object("Music");
  musicObject->AddComponent<platform::AudioSource>();
  musicObject->AddComponent<MusicBase>()->music = {Clip("track0"), Clip("track1")};
  auto* audios = make.Object("Audios")->AddComponent<GameAudios>();
  audios->Complete = complete;
  audios->Fail = fail;
  audios->ScreamSound = Clip("scream");
  audios->HornSoundClip = Clip("horn");

  GameObject* gpsObject = make.Object("GPS", false);
  auto* gps = gpsObject->AddComponent<GpsHandler>();
  gps->lineRenderer = gpsObject->AddComponent<platform::LineRenderer>();
  GameObject* mapCamera = make.Object("MapCamera", false);
  mapCamera->AddComponent<MapLookAtCamera>();

  GameObject* woman = make.Object("Woman", false);
  GameObject* man = make.Object("Man", false);
  introductoryPoints = Points(make, "Intro", 5, *woman);
  highFarePoints = Points(make, "High", 10, *woman);
  lowFarePoints = Points(make, "Low", 5, *man);
  auto* rides = make.Object("Dispatch")->AddComponent<PassengerManager>();
  rides->passengersFemale = {woman};
  rides->passengersMale = {man};
  rides->startFiveRides = introductoryPoints;
  // Both sides share the same two lists, so a test can tell a high fare from a low one but not a
  // north ride from a south one.
  rides->northSideRides = {highFarePoints, lowFarePoints};
  rides->southSideRides = {highFarePoints, lowFarePoints};
  rides->northStation = &make.Object("NorthStation")->transform();
  rides->southStation = &make.Object("SouthStation")->transform();
  rides->northStation->SetPosition({0.0f, 0.0f, 100.0f});
  rides->southStation->SetPosition({0.0f, 0.0f, -900.0f});
  rides->vehicleCurrentPosition = &busInUse;
  rides->gpsHandler = gps;
  rides->mapCamera = mapCamera;
  dispatch = rides;

  auto* tank = make.Object("Fuel")->AddComponent<Refueling>();
  tank->Data = &SpawnManagerScriptableObject::Asset();
  tank->fuelImage = hud.fuelGauge;
  tank->fuelRemaing = hud.fuelPercent;
  tank->outOfFuelText = hud.lowFuel;
  tank->fuelRevivePanel = hud.emptyTank;
  refueling = tank;

  auto* countdown = make.Object("Timer")->AddComponent<CareerModeTimer>();
  countdown->timeToCompleteLevel = setup.levelTimes;
  countdown->totalTimeText = hud.clock;
  clock = countdown;

  ManagerScene& refs = hud.refs;
  for (const auto& bus : buses) {
    refs.gameVehicle.emplace_back(&bus->transform());
  }
  refs.gameDriver = driver;
  for (int i = 0; i < 3; ++i) {
    GameObject* start = make.Object("Start" + std::to_string(i));
    // The three starts differ in place and heading: x is -50, 0 and 50, turned by 0, 90 and 180
    // degrees.
    start->transform().SetPositionAndRotation(
        {-50.0f + 50.0f * static_cast<float>(i), 0.0f, 80.0f},
        glm::angleAxis(glm::radians(90.0f * static_cast<float>(i)), glm::vec3(0, 1, 0)));
    refs.vehicleStartPosition.emplace_back(&start->transform());
  }
  refs.startPointMarkers = make.Object("StartMarkers");
  refs.vehicleCamera = camera;
  refs.environment = make.Object("Town", false);
  refs.gpsHandler = gps;
  refs.mapCamera = mapCamera;
  refs.refueling = tank;
  refs.respawnPosition = &make.Object("Respawn")->transform();
  refs.stateSave = &SpawnManagerScriptableObject::Asset();
  refs.driverCamera = make.Object("DriverCamera");
  refs.diverAnim = driverAnimator;
  refs.propsChangeVehicle = {make.Object("Prop0"), make.Object("Prop1")};
  auto* session = make.Object("Manager")->AddComponent<Manager>();
  session->Wire(refs);
  // Comes last because it connects the HUD with the Manager, the tank and the countdown, which
  // must all exist by then.
  HudBuilder::Wire(hud, *session, *tank, countdown, setup.scene);
  manager = session;
}

void SessionFixture::RegisterSessionScene(const std::string& name) {
  // A load runs BuildInto alone and not Start, so coins and ride counts earned before it carry
  // over into the new scene. The builder captures this fixture, so the scene must not be loaded
  // after the fixture is gone.
  platform::SceneManager::Register(
      name, -1, platform::WholeSceneBuilder([this](platform::Scene& scene) { BuildInto(scene); }));
}

void SessionFixture::RegisterEmptyScene(const std::string& name) {
  platform::SceneManager::Register(name, -1, platform::WholeSceneBuilder([](platform::Scene&) {}));
}

int SessionFixture::Money() const {
  // Read from the store and not from the wallet, so the tests check what has really been saved.
  return PlayerPrefs::GetInt(PlayerPrefsHandler::money);
}

std::vector<std::vector<std::string>> SessionFixture::Events() const {
  std::vector<std::vector<std::string>> events;
  for (const auto& call : ads.Of("GameData")) {
    events.push_back(call.data);
  }
  return events;
}

void SessionFixture::RunGameTime(float seconds, float frame) {
  // The small margin absorbs rounding in the summed frame times. For 0.2 s at 60 frames a second,
  // 12 frames may add up to slightly less than 0.2, and without the margin a 13th would run.
  const double end = platform::Time::preciseTime() + seconds - 1e-4;
  // With a time scale of 0 the clock would never reach the end, so the loop gives up there.
  while (platform::Time::preciseTime() < end && platform::Time::timeScale() > 0.0f) {
    engine.Step(frame);
  }
}

}  // namespace busline::testsupport
