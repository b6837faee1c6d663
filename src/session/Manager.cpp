// The session manager's scene start, the hand-over of the bus, pause and the ways out of the
// scene. The fades and loading bars are in ManagerLoading.cpp; the ride cycle, the payments, the
// boosts, the fuel, the sounds and the analytics are parts the manager owns.
#include "session/Manager.h"

#include <cassert>
#include <cstddef>

#include <spdlog/spdlog.h>

#include "platform/ads/AdKit.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/text/Number.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "rides/Driver.h"
#include "rides/Player.h"
#include "session/LevelManager.h"
#include "session/Refueling.h"
#include "state/GameConstants.h"
#include "state/MoneyManager.h"
#include "state/SceneTable.h"
#include "state/SpawnManagerScriptableObject.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"
#include "world/CameraSettings.h"
#include "world/GpsHandler.h"
#include "world/MapLookAtCamera.h"

namespace busline {

namespace {

constexpr float kDrivingMinVolume = 0.3f;
constexpr float kDrivingMaxVolume = 0.35f;
constexpr float kHandedOverDrag = 0.0f;
// High drag brakes a bus that is taken away instead of freezing it on the spot; GetControlsBack
// sets the drag to zero again.
constexpr float kTakenAwayDrag = 5.0f;
constexpr int kDriverSeatLayer = 1;

}  // namespace

// Copies the choices made before the scene loaded into the manager, ahead of Start, which picks
// its path from them. _GameStartFromHome is a snapshot: TurnDrivingControlsOn later clears the
// global flag, but not this copy.
void Manager::Awake() {
  Instance = this;
  RideSession::Instance = this;
  vehicleNo = GameConstants::selectedVehicle;
  SceneRefs::SetActive(environment, true);
  audio.Begin();
  sceneName = GameConstants::SelectedMode;
  payments.Begin(GameConstants::SelectedLevel);
  _GameStartFromHome = GameConstants::GameStartFromHome;
}

// Binds the bus first, since each start path works on its controller or rigidbody, then takes one
// of three paths. A scene not entered from home resumes the saved state; one entered from home
// begins with the walk to the bus on a first run, and with the driver already seated otherwise.
void Manager::Start() {
  BindVehicle(vehicleNo);
  ShowCounters();
  SessionAudio::PlayTrack(vehicleNo);
  // A first run means level 0 in the career, or no rides counted yet elsewhere.
  const bool firstRun = InCareer() ? payments.levelNo < 1 : payments.totalRides < 1;
  if (!_GameStartFromHome) {
    ReStartFromLastPosition();
  } else if (firstRun) {
    WalkInStart();
  } else {
    StartWitoutDriver();
  }
  SetModeNumber();
  analytics.GameStartEventsCalling();
}

// Looks up the bus's parts again for the given index, which must lie within gameVehicle. The GPS
// and the map camera keep their old target until RouteFromVehicle runs, and a bus bound before is
// not switched off here.
void Manager::BindVehicle(int busIndex) {
  vehicleNo = busIndex;
  assert(vehicleNo >= 0 && static_cast<std::size_t>(vehicleNo) < gameVehicle.size() &&
         gameVehicle[static_cast<std::size_t>(vehicleNo)] &&
         "Manager: gameVehicle needs a bus for every bus index of the garage");
  assert(stateSave && "Manager: set stateSave to SpawnManagerScriptableObject::Asset()");
  platform::GameObject& bus = gameVehicle[static_cast<std::size_t>(vehicleNo)]->gameObject();
  vehicleRigidbody = bus.GetComponent<platform::Rigidbody>();
  vehicleController = bus.GetComponent<platform::CarController>();
  assert(vehicleRigidbody && vehicleController &&
         "Manager: every bus needs a Rigidbody and a CarController");
  if (vehicleCamera) {
    vehicleCamera->target = vehicleController.Get();
  }
  cameraSettings = bus.GetComponent<CameraSettings>();
  CameraSetting();
  if (mapCamera) {
    mapLookAtCamera = mapCamera->GetComponent<MapLookAtCamera>();
  }
}

void Manager::ShowCounters() {
  ShowCurrency();
  payments.ShowRideCount();
}

// Refreshes currentCash as a side effect, so the field is only as recent as the last call.
int Manager::ReadCash() {
  currentCash = MoneyManager::Balance();
  return currentCash;
}

void Manager::ShowCurrency() {
  SceneRefs::SetText(currency, platform::Number::Whole(ReadCash()));
}

// Returns nullptr after logging when there is no wallet, so callers have to check before they
// touch the coins.
MoneyManager* Manager::Wallet() {
  MoneyManager* wallet = MoneyManager::Instance.Get();
  if (!wallet) {
    spdlog::error("Manager: no wallet in this run (the boot scene makes it); coins unchanged");
  }
  return wallet;
}

// A bus without settings of its own leaves the camera as it was.
void Manager::CameraSetting() {
  if (!vehicleCamera || !cameraSettings) {
    return;
  }
  cameraSettings->ApplyTo(*vehicleCamera);
}

// Gives 0 for the career, 1 for the open world by day and 3 for any other scene.
void Manager::SetModeNumber() {
  if (InCareer()) {
    GameConstants::ModeNumber = 0;
  } else if (sceneName == SceneTable::Name(SceneKind::kOpenWorld, TownVariant::kDay)) {
    GameConstants::ModeNumber = 1;
  } else {
    GameConstants::ModeNumber = 3;
  }
}

// Goes by sceneName, so the answer means nothing before Awake has filled it.
bool Manager::InCareer() const {
  return SceneTable::Is(sceneName, SceneKind::kCareer);
}

// The driver is to walk to a standing bus, so the bus may not roll away meanwhile.
void Manager::WalkInStart() {
  SceneRefs::SetActive(gameDriver, true);
  vehicleController->gameObject().SetActive(true);
  // ReleaseConstraints is the step that lifts this freeze; handing over control or changing the
  // drag does not.
  vehicleRigidbody->constraints = platform::RigidbodyConstraints::FreezeAll;
  ResetStateOfvehicle();
}

void Manager::StartWitoutDriver() {
  GameConstants::GameNextRide = true;
  SceneRefs::SetActive(levelCompletePanel, false);
  assert(!vehicleStartPosition.empty() && "Manager: the direct start needs vehicleStartPosition");
  // The result is used as an index unchecked: with four points it has to be 0 to 3, so the upper
  // bound must be left out of the draw.
  const int start = platform::Random::Range(0, static_cast<int>(vehicleStartPosition.size()));
  const platform::Transform& point = *vehicleStartPosition[static_cast<std::size_t>(start)];
  PlaceVehicle(point.position(), point.rotation());
  SceneRefs::SetActive(startPointMarkers, false);
  ShowDrivingView();
  SceneRefs::SetActive(driverCanvasControl, false);
  FadeImageShort(true);
  SeatDriver();
  RouteFromVehicle();
  // The saved fuel has to be read before the reset at the end of this method, which writes a full
  // tank into the same field; the other way round, the bus would start full whatever was saved.
  refueling->SetRemainingFuelAmount(stateSave->fuelAmount);
  rideCycle.OfferFirstRide();
  ResetStateOfvehicle();
}

// Uses up the saved state: position, rotation and fuel are taken from it first, and the reset
// comes last so that they are not wiped before use. The rides panel is opened in place of the
// first ride offer.
void Manager::ReStartFromLastPosition() {
  GameConstants::GameNextRide = true;
  SceneRefs::SetActive(levelCompletePanel, false);
  PlaceVehicle(stateSave->savedPosition, stateSave->savedRotation);
  ShowDrivingView();
  SceneRefs::SetActive(driverCanvasControl, false);
  SeatDriver();
  refueling->SetRemainingFuelAmount(stateSave->fuelAmount);
  ShowRidesOptionsPanelAtNext();
  ResetStateOfvehicle();
}

// Stores the three values that ReStartFromLastPosition reads back. They last until the next reset,
// which each of the start paths performs.
void Manager::SaveStateOfvehicle() {
  const platform::Transform& bus = vehicleController->transform();
  stateSave->savedPosition = bus.position();
  stateSave->savedRotation = bus.rotation();
  stateSave->fuelAmount = refueling->RemainingFuelAmount();
}

void Manager::ResetStateOfvehicle() {
  stateSave->savedPosition = glm::vec3(0.0f);
  stateSave->savedRotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
  stateSave->fuelAmount = Tuning::kTankSize;
}

// A reset state carries the zero quaternion, which is no rotation at all: the bus stands upright.
void Manager::PlaceVehicle(glm::vec3 position, glm::quat rotation) {
  const float length = glm::length(rotation);
  // The length test also avoids a division by zero. Any other rotation is scaled to unit length,
  // so (0, 0, 0, 2) becomes (0, 0, 0, 1). The glm constructor takes w first, which makes the
  // fallback the identity.
  const glm::quat upright = length > 1e-6f ? rotation / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  platform::GameObject& bus = vehicleController->gameObject();
  bus.transform().SetPositionAndRotation(position, upright);
  // Activated after the move, so a bus that was switched off does not appear at its old place
  // first.
  bus.SetActive(true);
}

void Manager::ShowDrivingView() {
  if (vehicleCamera) {
    vehicleCamera->gameObject().SetActive(true);
  }
  SceneRefs::SetActive(drivingCanvas, true);
  if (Player::Instance) {
    SceneRefs::SetActive(Player::Instance->cutSceneCamEnter, false);
  }
}

// The driver sits in the bus from the start: his walking parts are off and he is posed seated.
void Manager::SeatDriver() {
  if (gameDriver) {
    if (Driver* driver = gameDriver->GetComponent<Driver>()) {
      driver->SetEnabled(false);
    }
  }
  SceneRefs::SetActive(driverCamera, false);
  SceneRefs::SetActive(gameDriver, false);
  if (diverAnim) {
    diverAnim->SetLayerWeight(kDriverSeatLayer, 1.0f);
    diverAnim->SetFloat("Speed", 0.0f);
    diverAnim->SetBool("SitStart", true);
    diverAnim->SetBool("SitLeft", false);
    diverAnim->SetBool("SitRight", false);
  }
}

// Hands over the bus's transform itself rather than a position, so both followers track it as it
// drives. Call it again after binding another bus, or they stay with the former one.
void Manager::RouteFromVehicle() {
  platform::Transform* bus = &vehicleController->transform();
  if (gpsHandler) {
    gpsHandler->From = bus;
  }
  if (mapLookAtCamera) {
    mapLookAtCamera->target = bus;
  }
}

// First half of the hand-over: control is allowed, but the engine is off and the pedals are
// hidden, leaving the engine start button to be pressed. GetControlsBack does the reverse, showing
// the pedals and hiding that button.
void Manager::TurnDrivingControlsOn() {
  SceneRefs::SetActive(engineStartBtn, true);
  AllowControl(true);
  vehicleController->KillEngine();
  SceneRefs::SetActive(drivingControls, false);
  SetDrivingVolumes(true);
  // The next driving scene reads this in Awake: false sends its Start to the saved position, which
  // RestartGame avoids by setting it to true again.
  GameConstants::GameStartFromHome = false;
  platform::Time::SetTimeScale(1.0f);
}

// Undoes GetControlsOff and also sets fuel use and the career countdown going. It does not touch
// the rigidbody's constraints, so a frozen bus stays frozen.
void Manager::GetControlsBack() {
  SceneRefs::SetActive(drivingControls, true);
  if (vehicleCamera) {
    vehicleCamera->gameObject().SetActive(true);
  }
  SceneRefs::SetActive(mapCamera, true);
  SceneRefs::SetActive(engineStartBtn, false);
  SetDrag(kHandedOverDrag);
  AllowControl(true);
  SetDrivingVolumes(true);
  refueling->ResumeConsumeFuel();
  fuelAndClock.StartCareerCountdown();
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
}

// Takes drag, control and engine volume only. Time, fuel and the career clock run on unless the
// caller stops them as well.
void Manager::GetControlsOff() {
  SetDrag(kTakenAwayDrag);
  AllowControl(false);
  SetDrivingVolumes(false);
}

// The engine sound belongs to the music switch: with music off the manager leaves it alone.
void Manager::SetDrivingVolumes(bool audible) {
  if (!audio.music) {
    return;
  }
  vehicleController->minEngineVolume = audible ? kDrivingMinVolume : 0.0f;
  vehicleController->maxEngineVolume = audible ? kDrivingMaxVolume : 0.0f;
}

void Manager::SetDrag(float drag) {
  vehicleRigidbody->drag = drag;
}

void Manager::AllowControl(bool allowed) {
  vehicleController->canControl = allowed;
}

void Manager::ReleaseConstraints() {
  vehicleRigidbody->constraints = platform::RigidbodyConstraints::None;
}

// A zero time scale halts whatever counts game time, including the preparing bar. GameResume, or
// one of the ways out of the scene, must set it back.
void Manager::GamePause() {
  ClickSound();
  SceneRefs::SetActive(pausePanel, true);
  audio.PauseAll();
  platform::Time::SetTimeScale(0.0f);
  StaticAds();
}

void Manager::GameResume() {
  ClickSound();
  SceneRefs::SetActive(pausePanel, false);
  audio.ResumeAll();
  // Returns to normal speed, not to whatever scale was in force before the pause.
  platform::Time::SetTimeScale(1.0f);
}

void Manager::StaticAds() {
  // The placement is named after the scene, for example "DayScene_Pause".
  platform::AdKit::Get().ShowInterstitial(sceneName + "_Pause");
}

void Manager::Home() {
  ClickSound();
  GameConstants::GameVehicleChange = false;
  GameConstants::GameNextRide = false;
  audio.ResumeAll();
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
  analytics.GameHomeEventsCalling();
  ThirdPersonCamera();
  LeaveScene(SceneTable::Name(SceneKind::kMenu));
}

// Leaves from a paused game, so the sounds are resumed and the time scale is set back to 1 here.
// The scale belongs to the engine, not to the scene, and the load is started before it is
// restored, within the same call.
void Manager::HomeFromPause() {
  GameConstants::GameVehicleChange = false;
  GameConstants::GameNextRide = false;
  audio.ResumeAll();
  analytics.GameHomeEventsCalling();
  ThirdPersonCamera();
  LeaveScene(SceneTable::Name(SceneKind::kMenu));
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
}

void Manager::RestartGame() {
  // Makes the reloaded scene take a start from home instead of resuming at the saved position.
  GameConstants::GameStartFromHome = true;
  GameConstants::GameVehicleChange = false;
  GameConstants::GameNextRide = false;
  LeaveScene(sceneName);
  audio.ResumeAll();
  ClickSound();
  platform::Time::SetTimeScale(1.0f);
  analytics.GameRestartEventsCalling();
}

// The menu is entered with the camera behind the bus, so the next session starts there too.
void Manager::ThirdPersonCamera() {
  if (vehicleCamera) {
    vehicleCamera->SetThirdPersonMode();
  }
}

// Starts the load as a routine and returns without waiting for it to finish, so the steps a caller
// puts after this still run in the old scene.
void Manager::LeaveScene(const std::string& targetScene) {
  StartRoutine(LoadAsync(targetScene));
  platform::SceneManager::UnloadUnusedAssets();
}

// The count is stored in every mode, while the dialogue line needs both the career and a level
// script in the scene.
void Manager::PassengersSetOff(int count) {
  LevelManager::passengerCount = count;
  if (LevelManager* script = LevelManager::Instance.Get(); script && InCareer()) {
    script->SpeakAtPickup();
  }
}

}  // namespace busline
