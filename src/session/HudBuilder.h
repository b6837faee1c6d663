// The screens of a driving scene on one canvas named after the scene: the driving HUD, the
// driver's walking controls and every panel of the session (tasks, level end, failure, pause,
// fuel, videos, revive, loading, fades), written straight into the session manager's scene
// references, and the table of what each of their buttons does, by the buttons' paths. Controls
// carry stable names
// ("DayScene/HUD/EngineStart") so that tests and the autopilot press them as a player would.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "session/ManagerScene.h"
#include "uikit/Stack.h"

namespace busline {

class CareerModeTimer;
class Manager;
class Refueling;
class UiKit;

class HudBuilder {
 public:
  // The parts the parking HUD shares, each built by the call of its name.
  // A panel with its reward figures: the task and the level panels have the same layout.
  struct RewardPanel {
    platform::GameObject* panel = nullptr;
    platform::Text* reward = nullptr;
    platform::Text* bonus = nullptr;
    platform::Text* doubleReward = nullptr;
    platform::Button* next = nullptr;
    platform::Button* doubleRewardVideo = nullptr;
  };
  struct Counters {
    platform::Text* coins = nullptr;
    platform::Text* rides = nullptr;
    // The stack the counters go into, down the screen's left edge; what a HUD adds under them
    // goes on in the same stack.
    static Stack Stacked();
  };
  // The steering buttons and pedals, shown while driving.
  struct Pedals {
    platform::GameObject* root = nullptr;
    platform::Image* steerLeft = nullptr;
    platform::Image* steerRight = nullptr;
    platform::Image* accelerate = nullptr;
    platform::Image* brake = nullptr;
  };
  struct PauseMenu {
    platform::GameObject* panel = nullptr;
    platform::Button* resume = nullptr;
  };
  struct Loading {
    platform::GameObject* loading = nullptr;
    platform::Image* bar = nullptr;
    platform::Text* percent = nullptr;
    platform::GameObject* preparing = nullptr;
    platform::Image* preparingBar = nullptr;
    platform::Image* fade = nullptr;
  };

  struct Hud {
    // The manager's screen references, filled in place; the recipe adds the scene's own parts
    // (buses, cameras, bays) to the same struct before it hands it over.
    ManagerScene refs;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* driving = nullptr;  // the driving HUD, refs.drivingCanvas
    Pedals pedals;
    // The keys press these; every button's action is in the wiring table.
    platform::Button* engineStart = nullptr;
    platform::Button* pause = nullptr;
    platform::Button* pauseResume = nullptr;
    platform::Button* horn = nullptr;
    platform::RawImage* minimap = nullptr;  // shows the minimap camera's texture
    // The fuel gauge and its panel, for the fuel controller.
    platform::Image* fuelGauge = nullptr;
    platform::Text* fuelPercent = nullptr;
    platform::GameObject* lowFuel = nullptr;
    platform::GameObject* emptyTank = nullptr;
    platform::Text* clock = nullptr;  // the career clock's
    // The walking stick, shown while the driver is on foot.
    platform::GameObject* driverControls = nullptr;
    platform::Image* joystick = nullptr;
    // What to do next, over the HUD and the walking controls alike.
    platform::GameObject* objectiveStrip = nullptr;
    platform::Text* objective = nullptr;
    // Every panel that covers the HUD; the recipe adds the ones other builders make.
    std::vector<platform::GameObject*> covers;
  };

  // The panels are built hidden, as the session manager expects them at its start.
  static Hud Build(platform::Scene& scene, std::string_view sceneName);
  // What each button does: on the manager, the fuel controller and (in the career) the clock.
  // Reward videos are placed as "<scene>_<what>".
  static void Wire(const Hud& hud, Manager& manager, Refueling& fuel, CareerModeTimer* clock,
                   std::string_view sceneName);

  // A reward video's placement, by scene and purpose: "DayScene_DoubleReward".
  static std::string VideoPlacement(std::string_view sceneName, std::string_view what);

  static Counters CoinsAndRides(UiKit& ui, platform::GameObject& driving, Stack& counters);
  static Pedals DrivingControls(UiKit& ui, platform::GameObject& driving);
  // The round map in the top right corner, showing the minimap camera's texture.
  static platform::RawImage* Minimap(UiKit& ui, platform::GameObject& driving);
  // The panel at a level's or a ride's end, "LevelComplete": its rewards and a way home.
  static RewardPanel LevelEnd(UiKit& ui, platform::GameObject& canvas, std::string title);
  // The coins-for-a-video offer, with its buttons "Watch" and "Close", named `name` on the
  // canvas: several panels offer coins.
  static platform::GameObject* WatchVideo(UiKit& ui, platform::GameObject& canvas, std::string name,
                                          std::string closeCaption);
  // The pause panel: Resume, Home and Restart, and with `skipLevel` the skip for a video.
  static PauseMenu Pause(UiKit& ui, platform::GameObject& canvas, bool skipLevel);
  static Loading LoadingScreens(UiKit& ui, platform::GameObject& canvas);
};

}  // namespace busline
