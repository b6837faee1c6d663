// The controller of the parking scene: lays out a random level (spawn point, obstacles, bay),
// hands the bus to the player, completes the level once the bus stands in the bay (fill bar,
// showcase view, pay, success panel), and runs the scene's pause, navigation, loading, reward
// videos and boosts.
#pragma once

#include <string>
#include <vector>

#include "parking/ParkingScene.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "session/ParkingBoosts.h"
#include "session/SessionAnalytics.h"
#include "state/BoostType.h"
#include "state/Tuning.h"

namespace platform {
class CarController;
class Rigidbody;
}  // namespace platform

namespace busline {

class CameraSettings;

// The scene references are the fields of ParkingScene, which the controller is wired with.
class ParkingManager : public ParkingBoosts, public ParkingScene {
 public:
  // Value names are sent in the analytics events.
  using GameStatus = SessionAnalytics::GameStatus;

  static inline platform::Ref<ParkingManager> Instance;

  static constexpr float kSpeedBoost = 20.0f;  // km/h of top speed a speed boost adds

  // Takes the scene's references, before the controller's object is first enabled.
  void Wire(const ParkingScene& scene) { static_cast<ParkingScene&>(*this) = scene; }

  // Run-time state.
  int VehicleIndex = 0;
  platform::Ref<platform::CarController> vehicleController;
  platform::Ref<platform::Rigidbody> vehicleRigidbody;
  platform::Ref<CameraSettings> cameraSettings;
  bool music = true;
  std::string sceneName;
  bool rewardShown = false;
  int currentCash = 0;
  int totalRides = 0;
  int rideReward = Tuning::kRideFare;
  int bonusReward = Tuning::kFirstBonus;
  // The obstacles of this level, as laid out.
  std::vector<platform::Ref<platform::GameObject>> placedObstacles;

  // The level and its completion.
  void BeforeLevelCompleteAction();
  void LevelComplete();
  void DoubleReward();
  void AddCashReward(int rewardAmount);
  void RewardedAdForCoins(const std::string& placementName);
  void RewardedAdForDoubleCoins(const std::string& placementName);
  void FadeImage(bool fadeAway);
  void CameraSetting();

  // Menus and loading.
  void LevelFailed();
  void LevelPause();
  void Resume();
  void Home();
  void Restart();
  void Next();
  void RewardedAdForSkipLevel(const std::string& placementName);
  platform::Routine LoadAsync(std::string _sceneName);

  // Boosts.
  void ControlsOff() override;
  void GetControlsBack() override;
  void CheckGadget(BoostType boostType) override;
  void BoostVehicle(BoostType boostType);
  void BoostSpeed();
  void ReplaceVehicle();

  void ClickSound();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // What the level pays, for the success panel to count up.
  struct Paid {
    int fare = 0;
    int bonus = 0;
  };

  void BindVehicle(int index);
  // The route line starts from bus `index` and the minimap follows it.
  void FollowOnTheMap(int index);
  void ShowCounters();
  void ShowCurrency();
  void SetLevelObstacles();
  void SetDrivingVolumes(bool audible);
  void SendGameEvent(GameStatus status);
  Paid Pay();
  void ResumeAudio();
  void Leave(const std::string& targetScene);
  void ThirdPersonCamera();

  platform::Routine ParkingStateCheck();
  platform::Routine ShowSuccessPanel(Paid paid);
  platform::Routine TypeReward(platform::Ref<platform::Text> text, int reward, int step,
                               float pause);
  platform::Routine Fade(bool fadeAway);
  platform::Routine HandBackAfterOffer();

  bool doubled = false;
  platform::RoutineHandle fade;
  platform::RoutineHandle levelRewardCounter;
  platform::RoutineHandle boostHandBack;
};

}  // namespace busline
