// The controller of a driving scene (career and open world): binds the chosen bus, starts the
// session, hands the bus over, fades, loads, pauses, pays rides and tasks, and fails levels. The
// ride cycle, the payments, the boosts, the fuel, the sounds and the analytics are parts it owns,
// each with its own state; its operations hand over to them.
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
#include "session/BoostsAndRespawn.h"
#include "session/FuelAndClock.h"
#include "session/LoadingBars.h"
#include "session/ManagerScene.h"
#include "session/RideCycle.h"
#include "session/RidePayments.h"
#include "session/ScreenFade.h"
#include "session/SessionAnalytics.h"
#include "session/SessionAudio.h"
#include "state/BoostType.h"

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
  using GameStatus = SessionAnalytics::GameStatus;

  static inline platform::Ref<Manager> Instance;

  // Takes the scene's references, before the manager's object is first enabled.
  void Wire(const ManagerScene& scene) { static_cast<ManagerScene&>(*this) = scene; }

  // Run-time state; the ride cycle's, the payments' and the counters' are in their parts below.
  int currentCash = 0;  // the coin balance last shown
  int vehicleNo = 0;
  std::string sceneName;
  bool _GameStartFromHome = false;
  platform::Ref<CameraSettings> cameraSettings;
  platform::Ref<MapLookAtCamera> mapLookAtCamera;
  platform::Ref<platform::Rigidbody> vehicleRigidbody;
  platform::Ref<platform::CarController> vehicleController;

  // The parts whose state the HUD, the rides and the analytics read; the operations below, and
  // those of the manager's other parts, hand over to them.
  RidePayments payments{*this};
  RideCycle rideCycle{*this};

  // What the rides ask of the session.
  int LevelNumber() const override { return payments.levelNo; }
  void StopFuelAndClock() override { fuelAndClock.StopFuelAndClock(); }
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
  void ClickSound() override { SessionAudio::Click(); }
  void ScreamSound() override { SessionAudio::Scream(); }
  void PlayHornSound() { SessionAudio::Horn(); }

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

  // The ride cycle and its payments.
  void SetRideFare(int rideFare) override { payments.SetRideFare(rideFare); }
  void OfferRide(int rideType) { rideCycle.OfferRide(rideType); }
  void ShowRidesPanelAfterDriverSit() override { rideCycle.ShowRidesPanelAfterDriverSit(); }
  void ShowRidesOptionsPanelAtNext() { rideCycle.ShowRidesOptionsPanelAtNext(); }
  void ShowRidesOptionsPanel() { rideCycle.ShowRidesOptionsPanel(); }
  void TaskCompleted() override { rideCycle.TaskCompleted(); }
  void NextTask() { rideCycle.NextTask(); }
  void PickupCompleteAd() override { rideCycle.PickupCompleteAd(); }
  void LevelSuccess() override { rideCycle.LevelSuccess(); }
  void NextRide() { rideCycle.NextRide(); }
  void DoubleReward() { payments.DoubleReward(); }
  void AddCashReward(int rewardAmount) { payments.AddCashReward(rewardAmount); }
  void RewardedAdForCoins(const std::string& placementName) {
    payments.RewardedAdForCoins(placementName);
  }
  void RewardedAdForDoubleCoins(const std::string& placementName) {
    payments.RewardedAdForDoubleCoins(placementName);
  }
  void RewardedAdForSkipLevel(const std::string& placementName) {
    payments.RewardedAdForSkipLevel(placementName);
  }
  // Started by the career timer on its own object, so that a revive cancels it.
  platform::Routine failedAfterNoReviveTimer(float time) {
    return rideCycle.FailAfterNoRevive(time);
  }
  void LevelFailed() { rideCycle.LevelFailed(); }
  void SetGPSHandler() { rideCycle.SetGPSHandler(); }

  // Boosts, respawn and the crash penalty.
  void CheckGadget(BoostType boostType) { boosts.CheckGadget(boostType); }
  void BoostVehicle(BoostType boostType) { boosts.BoostVehicle(boostType); }
  void ReplaceVehicle() { boosts.ReplaceVehicle(); }
  void BoostSpeed() { boosts.BoostSpeed(); }
  void GetControlsOn() { boosts.GetControlsOn(); }
  void Respawnvehicle() { boosts.Respawnvehicle(); }
  // A pickup found no video to offer: the bus is handed back after a second of real time.
  void HandBackWithoutVideo() { boosts.HandBackWithoutVideo(); }
  // The passenger points' calls.
  void UpdateRespawnPosition(platform::Transform* transform) override {
    boosts.UpdateRespawnPosition(transform);
  }
  void DisableChangeVehicleProps() override { boosts.DisableChangeVehicleProps(); }
  // A pedestrian knocked down: 20 coins, or what is left of them, and the crash notice anew.
  void RemoveCrashCash() override { boosts.RemoveCrashCash(); }

  // Fuel.
  void StartConsumeFuel() override { fuelAndClock.StartConsumeFuel(); }
  void ShowFuelRefillPanel() override { fuelAndClock.ShowFuelRefillPanel(); }
  void CancelFuelRefill() { fuelAndClock.CancelFuelRefill(); }
  void RefuelOnCoins() { fuelAndClock.RefuelOnCoins(); }
  void FuelRefill() { fuelAndClock.FuelRefill(); }
  void OutOfFuel() { fuelAndClock.OutOfFuel(); }
  void LevelFailedOutOfFuel() { fuelAndClock.LevelFailedOutOfFuel(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The parts work the bus and the screens through the manager's own steps.
  friend class RidePayments;
  friend class RideCycle;
  friend class BoostsAndRespawn;
  friend class FuelAndClock;
  friend class SessionAnalytics;

  // Scene start.
  void BindVehicle(int busIndex);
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
  void ReleaseConstraints();
  void ThirdPersonCamera();
  void LeaveScene(const std::string& targetScene);

  void StartFade(float limit, bool fadeAway);

  // The coin balance, read into currentCash; ShowCurrency also shows it.
  int ReadCash();
  void ShowCurrency();
  static MoneyManager* Wallet();

  bool InCareer() const;

  // The parts the manager owns, each with its own state.
  SessionAudio audio;
  SessionAnalytics analytics{*this};
  ScreenFade screenFade{*this};
  LoadingBars bars{*this};
  BoostsAndRespawn boosts{*this};
  FuelAndClock fuelAndClock{*this};
};

}  // namespace busline
