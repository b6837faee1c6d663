#include "scenes/HudBuilder.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace busline {

namespace {

struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 size{0.0f};
  glm::vec2 position{0.0f};
};

const Placement kFullScreen{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
const glm::vec4 kPanelShade{0.0f, 0.0f, 0.0f, 0.6f};

Placement Centre(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, size, position};
}

Placement Corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  return {anchor, anchor, size, position};
}

// Builds UI objects into one scene, each placed in its parent's rectangle. The scene belongs to
// the build that makes the kit, and outlives it.
class UiKit {
 public:
  explicit UiKit(platform::Scene& target) : scene(target) {}

  platform::GameObject* Object(platform::GameObject& parent, std::string name,
                               const Placement& placement, bool active = true) {
    platform::GameObject* object = scene.CreateObject(std::move(name), &parent.transform());
    platform::RectTransform& rect = platform::RectTransform::Of(*object);
    rect.anchorMin = placement.anchorMin;
    rect.anchorMax = placement.anchorMax;
    rect.sizeDelta = placement.size;
    rect.anchoredPosition = placement.position;
    object->SetActive(active);
    return object;
  }

  // A hidden panel shading the screen behind its controls.
  platform::GameObject* Panel(platform::GameObject& parent, std::string name) {
    platform::GameObject* panel = Object(parent, std::move(name), kFullScreen, false);
    panel->AddComponent<platform::Image>()->color = kPanelShade;
    return panel;
  }

  platform::Image* Picture(platform::GameObject& parent, std::string name,
                           const Placement& placement) {
    return Object(parent, std::move(name), placement)->AddComponent<platform::Image>();
  }

  platform::Image* Bar(platform::GameObject& parent, std::string name, const Placement& placement) {
    platform::Image* bar = Picture(parent, std::move(name), placement);
    bar->type = platform::ImageType::Filled;
    bar->SetFillAmount(0.0f);
    return bar;
  }

  platform::Text* Label(platform::GameObject& parent, std::string name, const Placement& placement,
                        std::string text, int fontSize = 28) {
    auto* label = Object(parent, std::move(name), placement)->AddComponent<platform::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = platform::TextAnchor::MiddleCenter;
    return label;
  }

  platform::Button* Control(platform::GameObject& parent, std::string name,
                            const Placement& placement, bool active = true) {
    platform::GameObject* object = Object(parent, std::move(name), placement, active);
    object->AddComponent<platform::Image>();
    return object->AddComponent<platform::Button>();
  }

 private:
  platform::Scene& scene;
};

const glm::vec2 kButton{220.0f, 70.0f};
const glm::vec2 kSmallButton{90.0f, 90.0f};

void BuildDrivingHud(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  hud.engineStart = ui.Control(driving, "EngineStart", Centre({260.0f, 260.0f}), false);
  hud.pause = ui.Control(driving, "Pause", Corner({1, 1}, kSmallButton, {-70, -70}));
  hud.horn = ui.Control(driving, "Horn", Corner({1, 0}, kSmallButton, {-340, 90}));
  hud.respawn = ui.Control(driving, "Respawn", Corner({1, 1}, kSmallButton, {-180, -70}));
  hud.coins = ui.Label(driving, "Coins", Corner({0, 1}, {200, 50}, {130, -40}), "0");
  hud.rides = ui.Label(driving, "Rides", Corner({0, 1}, {200, 50}, {130, -100}), "0");
  hud.fuelGauge = ui.Bar(driving, "FuelGauge", Corner({0, 1}, {240, 24}, {150, -160}));
  hud.fuelPercent = ui.Label(driving, "FuelPercent", Corner({0, 1}, {80, 40}, {320, -160}), "100");
  hud.lowFuel = &ui.Label(driving, "LowFuel", Corner({0, 1}, {300, 40}, {170, -200}), "Low fuel")
                     ->gameObject();
  hud.lowFuel->SetActive(false);
  hud.clock = ui.Label(driving, "Clock", Corner({0.5f, 1}, {200, 60}, {0, -50}), "00:00", 40);
  hud.minimap = ui.Object(driving, "Minimap", Corner({0, 0}, {260, 260}, {150, 150}))
                    ->AddComponent<platform::RawImage>();
  hud.minimap->texture = "Minimap";
  hud.drivingControls = ui.Object(driving, "DrivingControls", kFullScreen, false);
  hud.steerLeft = ui.Picture(*hud.drivingControls, "Left", Corner({0, 0}, {140, 140}, {100, 100}));
  hud.steerRight =
      ui.Picture(*hud.drivingControls, "Right", Corner({0, 0}, {140, 140}, {260, 100}));
  hud.accelerate =
      ui.Picture(*hud.drivingControls, "Accelerate", Corner({1, 0}, {120, 180}, {-90, 120}));
  hud.brake = ui.Picture(*hud.drivingControls, "Brake", Corner({1, 0}, {120, 120}, {-230, 90}));
}

HudBuilder::RewardPanel BuildRewardPanel(UiKit& ui, platform::GameObject& canvas,
                                         std::string name) {
  HudBuilder::RewardPanel reward;
  reward.panel = ui.Panel(canvas, std::move(name));
  reward.reward = ui.Label(*reward.panel, "Reward", Centre({300, 60}, {0, 120}), " ");
  reward.bonus = ui.Label(*reward.panel, "Bonus", Centre({300, 60}, {0, 50}), " ");
  reward.doubleReward =
      ui.Label(*reward.panel, "DoubleRewardText", Centre({300, 60}, {0, -20}), "0");
  reward.next = ui.Control(*reward.panel, "Next", Centre(kButton, {160, -160}));
  reward.doubleRewardVideo =
      ui.Control(*reward.panel, "DoubleReward", Centre(kButton, {-160, -160}));
  return reward;
}

void BuildPanels(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  hud.task = BuildRewardPanel(ui, canvas, "TaskComplete");
  hud.level = BuildRewardPanel(ui, canvas, "LevelComplete");
  hud.levelHome = ui.Control(*hud.level.panel, "Home", Centre(kButton, {0, -260}));
  hud.failed = ui.Panel(canvas, "Failed");
  hud.failedRestart = ui.Control(*hud.failed, "Restart", Centre(kButton, {-160, -100}));
  hud.failedHome = ui.Control(*hud.failed, "Home", Centre(kButton, {160, -100}));
  hud.failedSkipLevel = ui.Control(*hud.failed, "SkipLevel", Centre(kButton, {0, -200}));
  hud.pausePanel = ui.Panel(canvas, "Pause");
  hud.pauseResume = ui.Control(*hud.pausePanel, "Resume", Centre(kButton, {0, 60}));
  hud.pauseHome = ui.Control(*hud.pausePanel, "Home", Centre(kButton, {-160, -60}));
  hud.pauseRestart = ui.Control(*hud.pausePanel, "Restart", Centre(kButton, {160, -60}));
  hud.refill = ui.Panel(canvas, "FuelRefill");
  hud.refillDriveOn = ui.Control(*hud.refill, "DriveOn", Centre(kButton, {0, -160}));
  hud.refillCoins = ui.Control(*hud.refill, "RefillCoins", Centre(kButton, {-160, -40}));
  hud.refillVideo = ui.Control(*hud.refill, "RefillVideo", Centre(kButton, {160, -40}));
  hud.emptyTank = ui.Panel(canvas, "FuelEmpty");
  hud.emptyTankVideo = ui.Control(*hud.emptyTank, "Video", Centre(kButton, {-160, -80}));
  hud.emptyTankFail = ui.Control(*hud.emptyTank, "Fail", Centre(kButton, {160, -80}));
  hud.watchVideo = ui.Panel(canvas, "WatchVideo");
  hud.watchVideoWatch = ui.Control(*hud.watchVideo, "Watch", Centre(kButton, {-160, -80}));
  hud.watchVideoClose = ui.Control(*hud.watchVideo, "Close", Centre(kButton, {160, -80}));
  hud.revive = ui.Panel(canvas, "ReviveTimer");
  hud.reviveVideo = ui.Control(*hud.revive, "Revive", Centre(kButton, {0, -80}));
  hud.crashToast = ui.Object(canvas, "CrashToast", Corner({0.5f, 1}, {500, 60}, {0, -140}), false);
  ui.Label(*hud.crashToast, "Message", kFullScreen, "Crashed! Coins lost");
}

void BuildLoading(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  hud.loading = ui.Panel(canvas, "Loading");
  hud.loadingBar = ui.Bar(*hud.loading, "Bar", Centre({600, 30}, {0, -200}));
  hud.loadingPercent = ui.Label(*hud.loading, "Percent", Centre({200, 50}, {0, -150}), "0%");
  hud.preparing = ui.Panel(canvas, "Preparing");
  hud.preparingBar = ui.Bar(*hud.preparing, "Bar", Centre({600, 30}, {0, -200}));
  // The fade covers everything and lets clicks through, as the screen only darkens.
  platform::Image* fade = ui.Picture(canvas, "Fade", kFullScreen);
  fade->color = {0.0f, 0.0f, 0.0f, 1.0f};
  fade->raycastTarget = false;
  fade->gameObject().SetActive(false);
  hud.fade = fade;
}

}  // namespace

HudBuilder::Hud HudBuilder::Build(platform::Scene& scene, std::string_view sceneName) {
  UiKit ui(scene);
  Hud hud;
  hud.canvas = scene.CreateObject(std::string(sceneName));
  hud.canvas->AddComponent<platform::Canvas>();
  hud.driving = ui.Object(*hud.canvas, "HUD", kFullScreen, false);
  BuildDrivingHud(ui, hud);
  hud.driverControls = ui.Object(*hud.canvas, "DriverControls", kFullScreen);
  hud.joystick =
      ui.Picture(*hud.driverControls, "Joystick", Corner({0, 0}, {220, 220}, {160, 160}));
  BuildPanels(ui, hud);
  BuildLoading(ui, hud);
  return hud;
}

}  // namespace busline
