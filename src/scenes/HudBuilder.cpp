#include "scenes/HudBuilder.h"

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace busline {

namespace {

struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 size{0.0f};
  glm::vec2 position{0.0f};
};

const Placement kFullScreen{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};

Placement Centre(glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, size, position};
}

Placement Corner(glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
  return {anchor, anchor, size, position};
}

// The look of the driving scenes' UI in one place, so it can be changed together.
namespace Look {
platform::SpritePtr Shape(platform::SpriteShape shape, float cornerRadius = 0.0f) {
  return std::make_shared<const platform::Sprite>(
      platform::Sprite{"", std::nullopt, shape, cornerRadius});
}

const platform::SpritePtr kCard = Shape(platform::SpriteShape::RoundedRectangle, 26.0f);
const platform::SpritePtr kRounded = Shape(platform::SpriteShape::RoundedRectangle, 16.0f);
const platform::SpritePtr kPill = Shape(platform::SpriteShape::RoundedRectangle, 1000.0f);
const platform::SpritePtr kCircle = Shape(platform::SpriteShape::Circle);
const platform::SpritePtr kUp = Shape(platform::SpriteShape::TriangleUp);
const platform::SpritePtr kLeft = Shape(platform::SpriteShape::TriangleLeft);
const platform::SpritePtr kRight = Shape(platform::SpriteShape::TriangleRight);

constexpr glm::vec4 kShade{0.02f, 0.03f, 0.06f, 0.62f};
constexpr glm::vec4 kScreen{0.06f, 0.08f, 0.12f, 1.0f};
constexpr glm::vec4 kCardColor{0.12f, 0.15f, 0.22f, 0.97f};
constexpr glm::vec4 kChip{0.05f, 0.07f, 0.11f, 0.66f};
constexpr glm::vec4 kTrack{0.02f, 0.03f, 0.05f, 0.85f};
constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kMuted{0.72f, 0.77f, 0.86f, 1.0f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.65f};
constexpr glm::vec4 kGo{0.18f, 0.66f, 0.32f, 1.0f};
constexpr glm::vec4 kPlain{0.22f, 0.45f, 0.80f, 1.0f};
constexpr glm::vec4 kVideo{0.93f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kStop{0.80f, 0.24f, 0.22f, 1.0f};
constexpr glm::vec4 kRound{0.10f, 0.13f, 0.19f, 0.78f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
constexpr glm::vec4 kGoldDark{0.80f, 0.56f, 0.08f, 1.0f};
constexpr glm::vec4 kFuel{0.32f, 0.84f, 0.40f, 1.0f};
constexpr glm::vec4 kWarning{1.0f, 0.36f, 0.30f, 1.0f};
constexpr glm::vec4 kControl{0.92f, 0.94f, 0.98f, 0.42f};
constexpr glm::vec4 kControlMark{0.10f, 0.12f, 0.16f, 0.75f};

constexpr int kBodySize = 28;
constexpr int kTitleSize = 46;
constexpr int kHudSize = 30;
}  // namespace Look

// Colours multiply the button's own colour: above 1 brightens a coloured button on hover.
platform::ColorBlock ButtonColors() {
  platform::ColorBlock colors;
  colors.highlightedColor = {1.15f, 1.15f, 1.15f, 1.0f};
  colors.pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
  colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.6f};
  return colors;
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

  // A hidden panel covering the screen in `shade`.
  platform::GameObject* Screen(platform::GameObject& parent, std::string name, glm::vec4 shade) {
    platform::GameObject* panel = Object(parent, std::move(name), kFullScreen, false);
    panel->AddComponent<platform::Image>()->color = shade;
    return panel;
  }

  // A hidden panel shading the screen, with a titled card behind its controls. The controls
  // stay children of the panel, so their paths do not change with the look.
  platform::GameObject* Panel(platform::GameObject& parent, std::string name, glm::vec2 cardSize,
                              std::string title) {
    platform::GameObject* panel = Screen(parent, std::move(name), Look::kShade);
    Picture(*panel, "Card", Centre(cardSize), Look::kCard, Look::kCardColor);
    Label(*panel, "Title", Centre({cardSize.x - 40.0f, 60.0f}, {0.0f, cardSize.y / 2.0f - 56.0f}),
          std::move(title), Look::kTitleSize);
    return panel;
  }

  // Decoration: never takes the pointer from the control it belongs to.
  platform::Image* Picture(platform::GameObject& parent, std::string name,
                           const Placement& placement, platform::SpritePtr sprite,
                           glm::vec4 color) {
    auto* image = Object(parent, std::move(name), placement)->AddComponent<platform::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
  }

  // A control the player presses or holds: it takes the pointer.
  platform::Image* Pad(platform::GameObject& parent, std::string name, const Placement& placement,
                       platform::SpritePtr sprite) {
    platform::Image* pad =
        Picture(parent, std::move(name), placement, std::move(sprite), Look::kControl);
    pad->raycastTarget = true;
    return pad;
  }

  platform::Image* Bar(platform::GameObject& parent, std::string name, const Placement& placement,
                       glm::vec4 color) {
    // The track is a sibling drawn first, so the bar object keeps its own rectangle.
    Picture(parent, "Track",
            {placement.anchorMin, placement.anchorMax, placement.size + glm::vec2(10.0f),
             placement.position},
            Look::kPill, Look::kTrack);
    platform::Image* bar = Picture(parent, std::move(name), placement, Look::kPill, color);
    bar->type = platform::ImageType::Filled;
    bar->SetFillAmount(0.0f);
    return bar;
  }

  platform::Text* Label(platform::GameObject& parent, std::string name, const Placement& placement,
                        std::string text, int fontSize = Look::kBodySize,
                        platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter) {
    auto* label = Object(parent, std::move(name), placement)->AddComponent<platform::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->raycastTarget = false;
    label->shadowColor = Look::kShadow;
    return label;
  }

  platform::Button* Control(platform::GameObject& parent, std::string name,
                            const Placement& placement, std::string caption, glm::vec4 color,
                            platform::SpritePtr sprite = Look::kRounded, bool active = true) {
    platform::GameObject* object = Object(parent, std::move(name), placement, active);
    auto* image = object->AddComponent<platform::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    auto* button = object->AddComponent<platform::Button>();
    button->colors = ButtonColors();
    const int size = placement.size.y < 80.0f ? Look::kBodySize - 2 : Look::kBodySize;
    const Placement inset{{0.0f, 0.0f}, {1.0f, 1.0f}, {-16.0f, -8.0f}, {0.0f, 0.0f}};
    platform::Text* label = Label(*object, "Label", inset, std::move(caption), size);
    label->bestFit = true;
    label->minFontSize = 14;
    return button;
  }

 private:
  platform::Scene& scene;
};

const glm::vec2 kButton{220.0f, 70.0f};
const glm::vec2 kRoundButton{84.0f, 84.0f};

// A dark rounded strip behind a HUD figure and its icon.
platform::GameObject& Chip(UiKit& ui, platform::GameObject& parent, std::string name,
                           const Placement& placement) {
  return ui.Picture(parent, std::move(name), placement, Look::kPill, Look::kChip)->gameObject();
}

void CoinIcon(UiKit& ui, platform::GameObject& chip) {
  ui.Picture(chip, "Coin", Corner({0, 0.5f}, {34, 34}, {26, 0}), Look::kCircle, Look::kGoldDark);
  ui.Picture(chip, "Face", Corner({0, 0.5f}, {24, 24}, {26, 0}), Look::kCircle, Look::kGold);
}

// A bus seen from the side: body, windows and two wheels.
void BusIcon(UiKit& ui, platform::GameObject& chip) {
  ui.Picture(chip, "Body", Corner({0, 0.5f}, {38, 22}, {28, 2}),
             Look::Shape(platform::SpriteShape::RoundedRectangle, 5.0f), Look::kGold);
  ui.Picture(chip, "Windows", Corner({0, 0.5f}, {30, 7}, {28, 6}), nullptr, Look::kChip);
  ui.Picture(chip, "Wheels", Corner({0, 0.5f}, {10, 10}, {18, -9}), Look::kCircle, Look::kTrack);
  ui.Picture(chip, "Wheels", Corner({0, 0.5f}, {10, 10}, {38, -9}), Look::kCircle, Look::kTrack);
}

void BuildCounters(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  CoinIcon(ui, Chip(ui, driving, "CoinsChip", Corner({0, 1}, {210, 52}, {125, -42})));
  hud.coins = ui.Label(driving, "Coins", Corner({0, 1}, {140, 50}, {160, -42}), "0", Look::kHudSize,
                       platform::TextAnchor::MiddleLeft);
  hud.coins->color = Look::kGold;
  BusIcon(ui, Chip(ui, driving, "RidesChip", Corner({0, 1}, {210, 52}, {125, -104})));
  hud.rides = ui.Label(driving, "Rides", Corner({0, 1}, {140, 50}, {160, -104}), "0",
                       Look::kHudSize, platform::TextAnchor::MiddleLeft);
  platform::GameObject& fuel =
      Chip(ui, driving, "FuelChip", Corner({0, 1}, {300, 44}, {170, -162}));
  ui.Label(fuel, "Caption", Corner({0, 0.5f}, {60, 40}, {42, 0}), "Fuel", 18)->color = Look::kMuted;
  hud.fuelGauge = ui.Bar(driving, "FuelGauge", Corner({0, 1}, {150, 14}, {175, -162}), Look::kFuel);
  hud.fuelPercent = ui.Label(driving, "FuelPercent", Corner({0, 1}, {60, 40}, {285, -162}), "100",
                             22, platform::TextAnchor::MiddleRight);
  hud.lowFuel =
      &ui.Label(driving, "LowFuel", Corner({0, 1}, {300, 40}, {170, -206}), "Low fuel", 24)
           ->gameObject();
  hud.lowFuel->GetComponent<platform::Text>()->color = Look::kWarning;
  hud.lowFuel->SetActive(false);
  hud.clock = ui.Label(driving, "Clock", Corner({0.5f, 1}, {200, 60}, {0, -44}), "00:00", 38);
}

// Round, framed, with the bus as an arrow at its centre: the map turns with the bus.
void BuildMinimap(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  const Placement frame = Corner({1, 1}, {222, 222}, {-130, -232});
  ui.Picture(driving, "MinimapFrame", frame, Look::kCircle, {0.95f, 0.95f, 0.98f, 0.9f});
  hud.minimap = ui.Object(driving, "Minimap", Corner({1, 1}, {208, 208}, {-130, -232}))
                    ->AddComponent<platform::RawImage>();
  hud.minimap->texture = "Minimap";
  hud.minimap->mask = Look::kCircle;
  hud.minimap->raycastTarget = false;
  platform::GameObject& map = hud.minimap->gameObject();
  ui.Picture(map, "MarkerOutline", Centre({26, 30}), Look::kUp, Look::kTrack);
  ui.Picture(map, "Marker", Centre({18, 22}, {0, -1}), Look::kUp, Look::kGold);
}

// Translucent pads with dark marks, recognisable at a glance under a thumb.
void BuildDrivingControls(UiKit& ui, HudBuilder::Hud& hud) {
  hud.drivingControls = ui.Object(*hud.driving, "DrivingControls", kFullScreen, false);
  platform::GameObject& controls = *hud.drivingControls;
  hud.steerLeft = ui.Pad(controls, "Left", Corner({0, 0}, {130, 130}, {95, 95}), Look::kCircle);
  ui.Picture(hud.steerLeft->gameObject(), "Arrow", Centre({46, 56}, {-4, 0}), Look::kLeft,
             Look::kControlMark);
  hud.steerRight = ui.Pad(controls, "Right", Corner({0, 0}, {130, 130}, {250, 95}), Look::kCircle);
  ui.Picture(hud.steerRight->gameObject(), "Arrow", Centre({46, 56}, {4, 0}), Look::kRight,
             Look::kControlMark);
  hud.accelerate =
      ui.Pad(controls, "Accelerate", Corner({1, 0}, {104, 176}, {-80, 118}), Look::kRounded);
  hud.brake = ui.Pad(controls, "Brake", Corner({1, 0}, {128, 110}, {-214, 85}), Look::kRounded);
  // Grooves across a pedal's tread.
  for (platform::Image* pedal : {hud.accelerate, hud.brake}) {
    const float width = pedal->rectTransform().sizeDelta.x - 36.0f;
    for (const float y : {-22.0f, 0.0f, 22.0f}) {
      ui.Picture(pedal->gameObject(), "Groove", Centre({width, 8}, {0, y}), Look::kPill,
                 Look::kControlMark);
    }
  }
}

void BuildDrivingHud(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  BuildCounters(ui, hud);
  BuildMinimap(ui, hud);
  BuildDrivingControls(ui, hud);
  hud.pause = ui.Control(driving, "Pause", Corner({1, 1}, kRoundButton, {-62, -60}), "Pause",
                         Look::kRound, Look::kCircle);
  hud.respawn = ui.Control(driving, "Respawn", Corner({1, 1}, kRoundButton, {-160, -60}), "Respawn",
                           Look::kRound, Look::kCircle);
  hud.horn = ui.Control(driving, "Horn", Corner({1, 0}, kRoundButton, {-214, 210}), "Horn",
                        Look::kRound, Look::kCircle);
  hud.engineStart = ui.Control(driving, "EngineStart", Centre({220.0f, 220.0f}, {0, -150}), "Start",
                               Look::kGo, Look::kCircle, false);
}

HudBuilder::RewardPanel BuildRewardPanel(UiKit& ui, platform::GameObject& canvas, std::string name,
                                         std::string title) {
  HudBuilder::RewardPanel reward;
  reward.panel = ui.Panel(canvas, std::move(name), {640, 540}, std::move(title));
  platform::GameObject& panel = *reward.panel;
  const auto row = [&](std::string caption, std::string figureName, float y) {
    ui.Label(panel, "Caption", Centre({240, 50}, {-110, y}), std::move(caption), Look::kBodySize,
             platform::TextAnchor::MiddleLeft)
        ->color = Look::kMuted;
    platform::Text* figure = ui.Label(panel, std::move(figureName), Centre({240, 50}, {110, y}),
                                      " ", 34, platform::TextAnchor::MiddleRight);
    figure->color = Look::kGold;
    return figure;
  };
  reward.reward = row("Fare", "Reward", 130);
  reward.bonus = row("Bonus", "Bonus", 75);
  reward.doubleReward = row("With a video", "DoubleRewardText", 20);
  reward.doubleReward->text = "0";
  reward.next = ui.Control(panel, "Next", Centre(kButton, {130, -100}), "Next", Look::kGo);
  reward.doubleRewardVideo =
      ui.Control(panel, "DoubleReward", Centre(kButton, {-130, -100}), "Double it", Look::kVideo);
  return reward;
}

void BuildPanels(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  hud.task = BuildRewardPanel(ui, canvas, "TaskComplete", "Task complete");
  hud.level = BuildRewardPanel(ui, canvas, "LevelComplete", "Ride complete");
  hud.levelHome =
      ui.Control(*hud.level.panel, "Home", Centre(kButton, {0, -195}), "Home", Look::kPlain);
  hud.failed = ui.Panel(canvas, "Failed", {620, 400}, "Failed");
  hud.failedRestart =
      ui.Control(*hud.failed, "Restart", Centre(kButton, {-125, 10}), "Restart", Look::kPlain);
  hud.failedHome =
      ui.Control(*hud.failed, "Home", Centre(kButton, {125, 10}), "Home", Look::kPlain);
  hud.failedSkipLevel = ui.Control(*hud.failed, "SkipLevel", Centre({470, 70}, {0, -100}),
                                   "Skip with a video", Look::kVideo);
  hud.pausePanel = ui.Panel(canvas, "Pause", {560, 360}, "Paused");
  hud.pauseResume =
      ui.Control(*hud.pausePanel, "Resume", Centre({470, 70}, {0, 20}), "Resume", Look::kGo);
  hud.pauseHome =
      ui.Control(*hud.pausePanel, "Home", Centre(kButton, {-125, -85}), "Home", Look::kPlain);
  hud.pauseRestart =
      ui.Control(*hud.pausePanel, "Restart", Centre(kButton, {125, -85}), "Restart", Look::kPlain);
  hud.refill = ui.Panel(canvas, "FuelRefill", {620, 420}, "Refuel");
  ui.Label(*hud.refill, "Message", Centre({540, 70}, {0, 75}), "Fill the tank to keep driving")
      ->color = Look::kMuted;
  hud.refillCoins =
      ui.Control(*hud.refill, "RefillCoins", Centre(kButton, {-125, -20}), "Pay coins", Look::kGo);
  hud.refillVideo = ui.Control(*hud.refill, "RefillVideo", Centre(kButton, {125, -20}),
                               "Watch a video", Look::kVideo);
  hud.refillDriveOn =
      ui.Control(*hud.refill, "DriveOn", Centre(kButton, {0, -120}), "Drive on", Look::kPlain);
  hud.emptyTank = ui.Panel(canvas, "FuelEmpty", {620, 360}, "Out of fuel");
  ui.Label(*hud.emptyTank, "Message", Centre({540, 70}, {0, 50}), "Watch a video to fill the tank")
      ->color = Look::kMuted;
  hud.emptyTankVideo = ui.Control(*hud.emptyTank, "Video", Centre(kButton, {-125, -70}),
                                  "Watch a video", Look::kVideo);
  hud.emptyTankFail =
      ui.Control(*hud.emptyTank, "Fail", Centre(kButton, {125, -70}), "Give up", Look::kStop);
  hud.watchVideo = ui.Panel(canvas, "WatchVideo", {620, 360}, "Free coins");
  ui.Label(*hud.watchVideo, "Message", Centre({540, 70}, {0, 50}), "Watch a video for 1000 coins")
      ->color = Look::kMuted;
  hud.watchVideoWatch =
      ui.Control(*hud.watchVideo, "Watch", Centre(kButton, {-125, -70}), "Watch", Look::kVideo);
  hud.watchVideoClose =
      ui.Control(*hud.watchVideo, "Close", Centre(kButton, {125, -70}), "Close", Look::kStop);
  hud.revive = ui.Panel(canvas, "ReviveTimer", {620, 340}, "Out of time");
  ui.Label(*hud.revive, "Message", Centre({540, 70}, {0, 40}), "Watch a video to go on")->color =
      Look::kMuted;
  hud.reviveVideo =
      ui.Control(*hud.revive, "Revive", Centre(kButton, {0, -70}), "Revive", Look::kVideo);
  hud.crashToast = ui.Object(canvas, "CrashToast", Corner({0.5f, 1}, {460, 60}, {0, -140}), false);
  ui.Picture(*hud.crashToast, "Backdrop", kFullScreen, Look::kPill, Look::kStop);
  ui.Label(*hud.crashToast, "Message", kFullScreen, "Crashed! Coins lost");
}

// A loading screen with a captioned bar.
platform::Image* LoadingBar(UiKit& ui, platform::GameObject& panel, std::string caption) {
  ui.Label(panel, "Caption", Centre({600, 60}, {0, -140}), std::move(caption), 34)->color =
      Look::kMuted;
  return ui.Bar(panel, "Bar", Centre({600, 24}, {0, -200}), Look::kGold);
}

void BuildLoading(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  hud.loading = ui.Screen(canvas, "Loading", Look::kScreen);
  hud.loadingBar = LoadingBar(ui, *hud.loading, "Loading");
  hud.loadingPercent = ui.Label(*hud.loading, "Percent", Centre({200, 50}, {0, -250}), "0%");
  hud.preparing = ui.Screen(canvas, "Preparing", Look::kShade);
  hud.preparingBar = LoadingBar(ui, *hud.preparing, "Getting ready");
  // The fade covers everything and lets clicks through, as the screen only darkens.
  platform::Image* fade = ui.Picture(canvas, "Fade", kFullScreen, nullptr, {0, 0, 0, 1});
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
  hud.joystick = ui.Pad(*hud.driverControls, "Joystick", Corner({0, 0}, {220, 220}, {160, 160}),
                        Look::kCircle);
  ui.Picture(hud.joystick->gameObject(), "Centre", Centre({80, 80}), Look::kCircle,
             Look::kControlMark);
  BuildPanels(ui, hud);
  BuildLoading(ui, hud);
  return hud;
}

}  // namespace busline
