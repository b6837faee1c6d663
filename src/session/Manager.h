// The controller of a driving scene (career and open world): binds the chosen bus, starts the
// session, hands the bus over, fades, loads, pauses, pays rides and tasks, and fails levels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rides/RideSession.h"
#include "session/LoadingBars.h"
#include "session/ManagerScene.h"
#include "session/ScreenFade.h"
#include "state/BoostType.h"
#include "state/Tuning.h"

namespace platform {
class CarController;
class Rigidbody;
class VehicleCamera;
}  // namespace platform

namespace busline {

class CameraSettings;
class GpsHandler;
class MapLookAtCamera;
class MoneyManager;
class Refueling;
struct SpawnManagerScriptableObject;

// The scene references are the fields of ManagerScene, which the manager is wired with.
class Manager : public RideSession, public ManagerScene {
 public:
  // Value names are sent in the analytics events.
  enum class GameStatus { Start = 0, Fail = 1, Complete = 2, Leave = 3, Restart = 4 };

  static inline platform::Ref<Manager> Instance;

  // Takes the scene's references, before the manager's object is first enabled.
  void Wire(const ManagerScene& scene) { static_cast<ManagerScene&>(*this) = scene; }

  // Run-time state.
  int levelNo = 0;
  int currentCash = 0;
  int totalRides = 0;
  int vehicleNo = 0;
  int taskNo = 0;
  int bonusReward = Tuning::kFirstBonus;
  int rideReward = Tuning::kRideFare;
  std::string failReason;
  std::string sceneName;
  bool music = true;
  bool _GameStartFromHome = false;
  bool rewardedShown = false;
  platform::Ref<CameraSettings> cameraSettings;
  platform::Ref<MapLookAtCamera> mapLookAtCamera;
  platform::Ref<platform::Rigidbody> vehicleRigidbody;
  platform::Ref<platform::CarController> vehicleController;

  // What the rides ask of the session.
  int LevelNumber() const override { return levelNo; }
  void StopFuelAndClock() override;
  void PassengersSetOff(int count) override;

  // Start paths and the saved bus state.
  void StartWitoutDriver();
  void ReStartFromLastPosition();
  void SaveStateOfvehicle();
  void ResetStateOfvehicle();

  // Handing the bus over.
  void TurnDrivingControlsOn() override;
  void GetControlsBack();
  void GetControlsOff();
  void CameraSetting();
  void SetModeNumber();

  // Fades of 1.25 s, 2.1 s and 0.85 s in game time.
  void FadeImage(bool fadeAway) override;
  void FadeImageLong(bool fadeAway) override;
  void FadeImageShort(bool fadeAway);

  // Interface sounds.
  void ClickSound() override;
  void ScreamSound() override;
  void PlayHornSound();

  // Pause, menu and restart.
  void GamePause();
  void GameResume();
  void StaticAds();
  void Home();
  void HomeFromPause();
  void RestartGame();

  // Loading bars: the scene-loading bar, and the preparing bars between rides (3 s) and tasks
  // (1.5 s), which run `action` once full.
  platform::Routine LoadAsync(std::string targetScene);
  platform::Routine Loading(std::function<void()> action);
  platform::Routine LoadingNextTask(std::function<void()> action);

  // The ride cycle.
  void SetRideFare(int rideFare) override;
  // Offers the next open-world ride: on the ride board once the introductory rides are done
  // (where the scene has one), else straight through the dispatch with `rideType`.
  void OfferRide(int rideType);
  void ShowRidesPanelAfterDriverSit() override;
  void ShowRidesOptionsPanelAtNext();
  void ShowRidesOptionsPanel();
  void TaskCompleted() override;
  void NextTask();
  void PickupCompleteAd() override;
  void LevelSuccess() override;
  void NextRide();
  void DoubleReward();
  void AddCashReward(int rewardAmount);
  void RewardedAdForCoins(const std::string& placementName);
  void RewardedAdForDoubleCoins(const std::string& placementName);
  void RewardedAdForSkipLevel(const std::string& placementName);
  // Started by the career timer on its own object, so that a revive cancels it.
  platform::Routine failedAfterNoReviveTimer(float time);
  void LevelFailed();
  void SetGPSHandler();

  // Boosts and respawn.
  void CheckGadget(BoostType boostType);
  void BoostVehicle(BoostType boostType);
  void ReplaceVehicle();
  void BoostSpeed();
  void GetControlsOn();
  void Respawnvehicle();
  // A pickup found no video to offer: the bus is handed back after a second of real time.
  void HandBackWithoutVideo();

  // The passenger points' calls.
  void UpdateRespawnPosition(platform::Transform* transform) override;
  void DisableChangeVehicleProps() override;
  // A pedestrian knocked down: 20 coins, or what is left of them, and the crash notice anew.
  void RemoveCrashCash() override;

  // Fuel.
  void StartConsumeFuel() override;
  void ShowFuelRefillPanel() override;
  void CancelFuelRefill();
  void RefuelOnCoins();
  void FuelRefill();
  void OutOfFuel();
  void LevelFailedOutOfFuel();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Scene start.
  void BindVehicle();
  void ShowCounters();
  void WalkInStart();
  void PlaceVehicle(glm::vec3 position, glm::quat rotation);
  void ShowDrivingView();
  void SeatDriver();
  void RouteFromVehicle();

  // Hand-over helpers.
  void SetDrivingVolumes(bool audible);
  void SetDrag(float drag);
  void AllowControl(bool allowed);
  void StartCareerCountdown();
  void ReleaseConstraints();
  void HideRideEndPanels();
  void HideCutSceneCameras();
  void PlayMusic();
  void StopMusicQuietly();
  void ResumeAllAudio();
  void ShowInterstitialUnlessRewarded(const std::string& placement);
  void ThirdPersonCamera();
  void LeaveScene(const std::string& targetScene);

  void StartFade(float limit, bool fadeAway);

  // The career level's script, where the level has one: its points in turn, the pickup lines
  // and the story that ends the level.
  void OfferLevelRide();
  void HeadForNextScriptPoint();
  bool LevelScriptGoesOn();

  // Ride cycle.
  void CheckForCareerMode();
  // Puts the free-mode reward offer away, where the scene has one.
  void StopRewardOffer();
  platform::Routine RidesPanelCoroutine();
  // What one payment paid, for its panel to count up on screen.
  struct Paid {
    int fare = 0;
    int bonus = 0;
  };
  Paid PayTask();
  Paid PayRideOrLevel();
  Paid Pay();
  platform::Routine ShowTaskCompletePanel(Paid paid);
  platform::Routine ShowSuccessPanel(Paid paid);
  void CountUp(Paid paid, platform::Ref<platform::Text> fareText,
               platform::Ref<platform::Text> bonusText);
  platform::Routine TypeCounter(platform::Ref<platform::Text> text, int target, int step,
                                float pause);
  void LevelIncrement();
  void CareerLevelIncrement();
  void RideIncrement();
  void AskForReviewFrom(int count);
  void FailWith(const std::string& reason);
  void ShowCurrency();
  static MoneyManager* Wallet();
  void CloseFuelRefillPanel();

  // Analytics.
  std::string ProgressLabel(long long rideNumber) const;
  void SendGameEvent(GameStatus status, long long rideNumber);
  void GameStartEventsCalling();
  void GameSuccessEventsCalling();
  void GameFailedEventsCalling();
  void GameRestartEventsCalling();
  void GameHomeEventsCalling();

  bool InCareer() const;

  // Boosts and respawn.
  platform::Routine WaitForControls();
  platform::Routine SetControlsOn();
  platform::Routine GetControlsBackAfter(float realSeconds);
  void SeatDriverIn(platform::GameObject& bus);

  // The parts the manager owns, each with its own state.
  ScreenFade screenFade{*this};
  LoadingBars bars{*this};
};

}  // namespace busline
