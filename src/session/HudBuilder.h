// The screens of a driving scene on one canvas named after the scene: the driving HUD, the
// driver's walking controls and every panel of the session (tasks, level end, failure, pause,
// fuel, videos, revive, loading, fades). Controls carry stable names ("DayScene/HUD/EngineStart")
// so that tests and the autopilot press them as a player would.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace busline {

class UiKit;

class HudBuilder {
 public:
  // A panel with its reward figures: the task and the level panels have the same layout.
  struct RewardPanel {
    platform::GameObject* panel = nullptr;
    platform::Text* reward = nullptr;
    platform::Text* bonus = nullptr;
    platform::Text* doubleReward = nullptr;
    platform::Button* next = nullptr;
    platform::Button* doubleRewardVideo = nullptr;
  };

  struct Hud {
    platform::GameObject* canvas = nullptr;
    // The driving HUD and what is on it.
    platform::GameObject* driving = nullptr;
    platform::Button* engineStart = nullptr;
    platform::Button* pause = nullptr;
    platform::Button* horn = nullptr;
    platform::Button* respawn = nullptr;
    platform::Text* coins = nullptr;
    platform::Text* rides = nullptr;
    platform::Image* fuelGauge = nullptr;
    platform::Text* fuelPercent = nullptr;
    platform::GameObject* lowFuel = nullptr;
    platform::Text* clock = nullptr;
    platform::RawImage* minimap = nullptr;  // shows the minimap camera's texture
    // The on-screen controls: steering buttons and pedals while driving, the walking stick.
    platform::GameObject* drivingControls = nullptr;
    platform::Image* steerLeft = nullptr;
    platform::Image* steerRight = nullptr;
    platform::Image* accelerate = nullptr;
    platform::Image* brake = nullptr;
    platform::GameObject* driverControls = nullptr;
    platform::Image* joystick = nullptr;
    RewardPanel task;
    RewardPanel level;
    platform::Button* levelHome = nullptr;
    platform::GameObject* failed = nullptr;
    platform::Button* failedRestart = nullptr;
    platform::Button* failedHome = nullptr;
    platform::Button* failedSkipLevel = nullptr;
    platform::GameObject* pausePanel = nullptr;
    platform::Button* pauseResume = nullptr;
    platform::Button* pauseHome = nullptr;
    platform::Button* pauseRestart = nullptr;
    platform::GameObject* refill = nullptr;
    platform::Button* refillDriveOn = nullptr;
    platform::Button* refillCoins = nullptr;
    platform::Button* refillVideo = nullptr;
    platform::GameObject* emptyTank = nullptr;
    platform::Button* emptyTankVideo = nullptr;
    platform::Button* emptyTankFail = nullptr;
    platform::GameObject* watchVideo = nullptr;
    platform::Button* watchVideoWatch = nullptr;
    platform::Button* watchVideoClose = nullptr;
    platform::GameObject* revive = nullptr;
    platform::Button* reviveVideo = nullptr;
    platform::GameObject* loading = nullptr;
    platform::Image* loadingBar = nullptr;
    platform::Text* loadingPercent = nullptr;
    platform::GameObject* preparing = nullptr;
    platform::Image* preparingBar = nullptr;
    platform::GameObject* crashToast = nullptr;
    platform::Image* fade = nullptr;
  };

  // The panels are built hidden, as the session manager expects them at its start.
  static Hud Build(platform::Scene& scene, std::string_view sceneName);

  // The parts another scene's HUD shares with this one, built into `hud`'s canvas and HUD.
  static void CoinsAndRides(UiKit& ui, Hud& hud);
  static void DrivingControls(UiKit& ui, Hud& hud);
  static RewardPanel Rewards(UiKit& ui, platform::GameObject& canvas, std::string name,
                             std::string title);
  static void WatchVideo(UiKit& ui, Hud& hud);
  static void Loading(UiKit& ui, Hud& hud);
};

}  // namespace busline
