// The parking controller's level: its layout, its completion with the pay and the success panel,
// the reward videos and the fade. Pause, navigation, loading and boosts are in ParkingMenus.cpp.
#include "parking/ParkingManager.h"

#include <cassert>
#include <cstddef>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "audio/GameAudios.h"
#include "audio/MusicBase.h"
#include "audio/SoundBase.h"
#include "platform/ads/AdKit.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Number.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ShowcaseCamera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "state/GameConstants.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"
#include "world/CameraSettings.h"
#include "world/GpsHandler.h"
#include "world/MapLookAtCamera.h"

namespace busline {

using platform::PlayerPrefs;

namespace {

// ParkingStateCheck adds this share of the bar on each pass, so an empty bar takes about 100
// passes.
constexpr float kFillStep = 0.01f;
constexpr float kFillPause = 0.0008f;
// In seconds. The panel waits 1 after the level is completed and its counters wait 2 more, so the
// figures start to move about 3 seconds after the bar is full.
constexpr float kPanelDelay = 1.0f;
constexpr float kCounterDelay = 2.0f;
constexpr float kJingleVolume = 0.25f;
constexpr int kReviewFrom = 3;
constexpr float kDrivingMinVolume = 0.3f;
constexpr float kDrivingMaxVolume = 0.35f;

// Picks one entry at random and returns a reference into the list, so the list must not be empty
// and must outlive the use of the result.
template <class List>
const auto& Draw(const List& candidates) {
  assert(!candidates.empty() && "ParkingManager: every candidate list needs an entry");
  return candidates[static_cast<std::size_t>(
      platform::Random::Range(0, static_cast<int>(candidates.size())))];
}

// Returns null, after logging it, when there is no wallet. Callers test the result and skip the
// payment.
MoneyManager* Wallet() {
  MoneyManager* wallet = MoneyManager::Instance.Get();
  if (!wallet) {
    spdlog::error(
        "ParkingManager: no wallet in this run (the boot scene makes it); coins unchanged");
  }
  return wallet;
}

}  // namespace

// Settles what Start relies on, above all a bus index that lies within the yard. With 3 buses, a
// chosen index of 3 or -1 is logged and replaced by 0.
void ParkingManager::Awake() {
  Instance = this;
  ParkingBoosts::Instance = this;
  VehicleIndex = GameConstants::selectedVehicle;
  if (VehicleIndex < 0 || static_cast<std::size_t>(VehicleIndex) >= Vehicles.size()) {
    spdlog::error("bus {} was chosen, the yard has {} buses; bus 0 stands in", VehicleIndex,
                  Vehicles.size());
    VehicleIndex = 0;
  }
  music = GameConstants::Music;
  rewardShown = false;
  sceneName = GameConstants::SelectedMode;
}

// The order carries dependencies: BindVehicle supplies the controller whose engine is started and
// the settings that SetLevelObstacles applies to the camera, and ShowCounters loads the ride count
// that the start event puts in its name.
void ParkingManager::Start() {
  SceneRefs::SetActive(environment, true);
  FollowOnTheMap(VehicleIndex);
  BindVehicle(VehicleIndex);
  ShowCounters();
  SetLevelObstacles();
  vehicleController->StartEngine();
  SendGameEvent(GameStatus::Start);
}

// Caches the bus's components for the rest of the class and points both cameras at it. The index
// must be valid and the bus must have a controller and a rigidbody; CameraSettings may be absent,
// in which case CameraSetting leaves the camera as it is.
void ParkingManager::BindVehicle(int index) {
  assert(index >= 0 && static_cast<std::size_t>(index) < Vehicles.size() &&
         Vehicles[static_cast<std::size_t>(index)] &&
         "ParkingManager: Vehicles needs a bus for every bus index of the garage");
  platform::GameObject& bus = Vehicles[static_cast<std::size_t>(index)]->gameObject();
  vehicleController = bus.GetComponent<platform::CarController>();
  vehicleRigidbody = bus.GetComponent<platform::Rigidbody>();
  cameraSettings = bus.GetComponent<CameraSettings>();
  assert(vehicleController && vehicleRigidbody &&
         "ParkingManager: every bus needs a CarController and a Rigidbody");
  if (vehicleCamera) {
    vehicleCamera->target = vehicleController.Get();
  }
  if (cameraCarSelection) {
    cameraCarSelection->target = &bus.transform();
  }
}

void ParkingManager::FollowOnTheMap(int index) {
  platform::Transform* bus = Vehicles[static_cast<std::size_t>(index)].Get();
  if (gpsHandler) {
    gpsHandler->From = bus;
  }
  if (mapLookAtCamera) {
    mapLookAtCamera->target = bus;
  }
}

// Reads the stored count into totalRides, which SendGameEvent also uses, so this has to run before
// the first event is sent.
void ParkingManager::ShowCounters() {
  totalRides = StoredNumber::Count(PlayerPrefsHandler::CompletedParkingRides);
  SceneRefs::SetText(totalNumberOfRides, platform::Number::Whole(totalRides));
  ShowCurrency();
}

void ParkingManager::ShowCurrency() {
  currentCash = MoneyManager::Balance();
  SceneRefs::SetText(currency, platform::Number::Whole(currentCash));
}

// Lays out the level at random. Each point draws its own obstacle kind, so a kind can appear more
// than once, and a template that returns null leaves its point empty. Every point must be set, and
// VehicleIndex must already have been checked by Awake.
void ParkingManager::SetLevelObstacles() {
  for (const platform::Ref<platform::Transform>& point : LevelObstaclesPoints) {
    const ObstacleTemplate& kind = Draw(LevelObstacles);
    if (platform::GameObject* obstacle = kind(*point)) {
      obstacle->SetActive(true);
      placedObstacles.emplace_back(obstacle);
    }
  }
  // The bay is moved to one of its candidate points and the bus to one of its own; the two draws
  // are independent, so any bay can come with any starting place.
  const platform::Transform& bay = *Draw(FinalParkingObjectPoints);
  FinalParkingObject->SetPositionAndRotation(bay.position(), bay.rotation());
  const platform::Transform& spawn = *Draw(SpawnPoints);
  platform::Transform& bus = *Vehicles[static_cast<std::size_t>(VehicleIndex)];
  bus.gameObject().SetActive(true);
  bus.SetPositionAndRotation(spawn.position(), spawn.rotation());
  // Baked only now that this level's obstacles stand, so that the route line goes round them.
  if (navigation) {
    navigation->BuildNavMesh();
  }
  SceneRefs::SetActive(driver, false);
  SceneRefs::SetActive(drivingControls, true);
  FadeImage(true);
  CameraSetting();
}

// Does nothing until BindVehicle has found settings on the bus, hence its place at the end of the
// layout.
void ParkingManager::CameraSetting() {
  if (!vehicleCamera || !cameraSettings) {
    return;
  }
  cameraSettings->ApplyTo(*vehicleCamera);
}

// The hand-over from driving to the parked sequence: the driving camera gives way to the showcase
// camera, the bar replaces the controls, and the routine started last leads to LevelComplete.
void ParkingManager::BeforeLevelCompleteAction() {
  if (vehicleCamera) {
    vehicleCamera->gameObject().SetActive(false);
  }
  if (cameraCarSelection) {
    cameraCarSelection->gameObject().SetActive(true);
  }
  SceneRefs::SetActive(parkingBar, true);
  if (ParkingFillBar) {
    ParkingFillBar->gameObject().SetActive(true);
  }
  SceneRefs::SetActive(drivingControls, false);
  StartRoutine(ParkingStateCheck());
}

// Fills the bar from whatever amount it holds, so it must not be full at the start: a full bar
// ends the routine at once without completing the level.
platform::Routine ParkingManager::ParkingStateCheck() {
  for (;;) {
    if (!ParkingFillBar || ParkingFillBar->fillAmount() >= 1.0f) {
      co_return;
    }
    ParkingFillBar->SetFillAmount(ParkingFillBar->fillAmount() + kFillStep);
    // Completion happens inside the pass that fills the bar. The next pass finds it full and
    // returns, so one run completes the level once.
    if (ParkingFillBar->fillAmount() == 1.0f) {
      LevelComplete();
    }
    co_await platform::WaitForSeconds(kFillPause);
  }
}

// The level is counted and paid in one step, so that a crash can neither count a level it did
// not pay nor pay one it did not count; the panel only counts the pay up on screen.
void ParkingManager::LevelComplete() {
  vehicleController->KillEngine();
  SetDrivingVolumes(false);
  BindVehicle(VehicleIndex);
  // Opened before the count is read and committed after Pay has stored the balance, so both writes
  // belong to the same transaction. The texts and the panel follow the commit.
  auto transaction = PlayerPrefs::BeginTransaction();
  totalRides = StoredNumber::Next(PlayerPrefsHandler::CompletedParkingRides);
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedParkingRides, totalRides);
  const Paid paid = Pay();
  transaction.Commit();
  SceneRefs::SetText(totalNumberOfRides, platform::Number::Whole(totalRides));
  StartRoutine(ShowSuccessPanel(paid));
  // True on every completion from the third parked level onwards, not just on the third.
  if (totalRides >= kReviewFrom) {
    platform::AdKit::Get().RequestReview();
  }
}

// The fare, then the bonus raised by a step: 250 and 75 on a scene's first level.
ParkingManager::Paid ParkingManager::Pay() {
  // With a balance of 1000, a fare of 250 and a bonus raised to 75, this gives 1250 and the stored
  // balance becomes 1325. The raised bonus stays in the member, so a further call would start from
  // 75.
  const int balance = MoneyManager::SaturatedSum(MoneyManager::Balance(), rideReward);
  bonusReward = MoneyManager::SaturatedSum(bonusReward, Tuning::kBonusStep);
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, MoneyManager::SaturatedSum(balance, bonusReward));
  return {rideReward, bonusReward};
}

// With music off the engine volumes are left untouched. Otherwise both ends of the range are set
// together, since a minimum left above 0 would keep the engine audible.
void ParkingManager::SetDrivingVolumes(bool audible) {
  if (!music || !vehicleController) {
    return;
  }
  vehicleController->minEngineVolume = audible ? kDrivingMinVolume : 0.0f;
  vehicleController->maxEngineVolume = audible ? kDrivingMaxVolume : 0.0f;
}

// Only presents a level that is already paid: paid carries the amounts from Pay, and nothing here
// changes the balance.
platform::Routine ParkingManager::ShowSuccessPanel(Paid paid) {
  co_await platform::WaitForSeconds(kPanelDelay);
  if (music) {
    // Stopping the track under a global pause keeps its last samples from being heard.
    platform::AudioListener::SetPause(true);
    if (MusicBase* player = MusicBase::instance()) {
      player->StopMusic();
    }
    platform::AudioListener::SetPause(false);
  }
  // The offer shows twice the fare and leaves the bonus out: 500 for a fare of 250.
  SceneRefs::SetText(doubleRewardText,
                     platform::Number::Whole(MoneyManager::SaturatedSum(rideReward, rideReward)));
  SceneRefs::SetActive(LevelCompletePanel, true);
  SoundBase* effects = SoundBase::_instance.Get();
  if (effects && GameAudios::Instance) {
    effects->PlayOne(GameAudios::Instance->Complete, kJingleVolume);
  }
  // The fare counter's handle is kept because DoubleReward has to stop it; the bonus counter is
  // left to finish. A fare of 250 in steps of 5 shows 5 to 245 and then 250, while a bonus of 75
  // goes up by 1.
  levelRewardCounter = StartRoutine(TypeReward(levelRewardText, paid.fare, 5, 0.00001f));
  StartRoutine(TypeReward(bonusRewardText, paid.bonus, 1, 0.001f));
  // The balance was stored in LevelComplete, but the coins on screen change only here, together
  // with the panel.
  ShowCurrency();
  platform::AdKit::Get().ShowInterstitial(
      fmt::format("{}_{}", sceneName, SessionAnalytics::StatusName(GameStatus::Complete)));
}

// Counts up in steps, one step a frame, and ends on the reward itself; it reads 0 while the
// panel settles, so that the panel never shows an empty row.
platform::Routine ParkingManager::TypeReward(platform::Ref<platform::Text> text, int reward,
                                             int step, float pause) {
  SceneRefs::SetText(text, platform::Number::Whole(0));
  co_await platform::WaitForSeconds(kCounterDelay);
  // The long long keeps shown + step from overflowing when the reward is close to the largest int.
  // A reward that is no multiple of the step still ends exactly, as the line after the loop writes
  // it: 252 in steps of 5 shows 250, then 252. A reward no larger than the step skips the loop.
  for (long long shown = step; shown < reward; shown += step) {
    SceneRefs::SetText(text, platform::Number::Whole(shown));
    co_await platform::WaitForSeconds(pause);
  }
  SceneRefs::SetText(text, platform::Number::Whole(reward));
}

// One video doubles one level: the button is spent, and the level's counter no longer runs over
// the doubled figure.
void ParkingManager::DoubleReward() {
  // Stops a second grant if two videos were requested before the first one paid out.
  if (doubled) {
    return;
  }
  doubled = true;
  rewardShown = true;
  StopRoutine(levelRewardCounter);
  const int doubledReward = MoneyManager::SaturatedSum(rideReward, rideReward);
  if (MoneyManager* wallet = Wallet()) {
    wallet->AddMoney(doubledReward);
  }
  SceneRefs::SetText(levelRewardText, platform::Number::Whole(doubledReward));
  if (doubleRewardButton) {
    doubleRewardButton->interactable = false;
  }
}

// The balance is read again afterwards, so without a wallet the screen keeps showing the stored
// amount.
void ParkingManager::AddCashReward(int rewardAmount) {
  if (MoneyManager* wallet = Wallet()) {
    wallet->AddMoney(rewardAmount);
  }
  ShowCurrency();
}

// The coins are added in the callback and not when the video is requested. WhileAlive ties that
// callback to this controller, which may be gone by the time the video ends.
void ParkingManager::RewardedAdForCoins(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName, SceneRefs::WhileAlive<ParkingManager>(
                         this, [](ParkingManager& m) { m.AddCashReward(Tuning::kCoinsForVideo); }));
}

void ParkingManager::RewardedAdForDoubleCoins(const std::string& placementName) {
  // Tested here as well as in DoubleReward, so that no video is shown for a reward already taken.
  if (doubled) {
    return;
  }
  platform::AdKit::Get().ShowRewardedVideo(
      placementName,
      SceneRefs::WhileAlive<ParkingManager>(this, [](ParkingManager& m) { m.DoubleReward(); }));
}

// A new fade replaces the one running, so that two never fight over the overlay.
void ParkingManager::FadeImage(bool fadeAway) {
  if (!fadeImage) {
    return;
  }
  StopRoutine(fade);
  fade = StartRoutine(Fade(fadeAway));
}

platform::Routine ParkingManager::Fade(bool fadeAway) {
  fadeImage->gameObject().SetActive(true);
  float alpha = fadeAway ? 1.0f : 0.0f;
  while (alpha >= 0.0f && alpha <= 1.0f) {
    fadeImage->color = glm::vec4(0.0f, 0.0f, 0.0f, alpha);
    alpha += fadeAway ? -platform::Time::deltaTime() : platform::Time::deltaTime();
    co_await platform::NextFrame();
  }
  fadeImage->gameObject().SetActive(false);
}

// Names the level being played, one more than the levels completed: with 4 parked in "Parking" the
// name starts "Parking_Ride_5_". Adding 1LL does the sum in long long, so the largest int does not
// overflow.
void ParkingManager::SendGameEvent(GameStatus status) {
  platform::AdKit::Get().SendGameDataEvent({fmt::format(
      "{}_Ride_{}_{}", sceneName, totalRides + 1LL, SessionAnalytics::StatusName(status))});
}

}  // namespace busline
