#include "parking/ParkingHudBuilder.h"

#include "platform/ui/Canvas.h"
#include "uikit/UiKit.h"

namespace busline {

namespace {

const glm::vec2 kButton{220.0f, 70.0f};
const glm::vec2 kRoundButton{84.0f, 84.0f};

void BuildDrivingHud(UiKit& ui, ParkingHudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  HudBuilder::CoinsAndRides(ui, hud);
  ui.Label(driving, "RidesCaption", Placement::Corner({0, 1}, {160, 30}, {125, -146}),
           "levels parked", 18)
      ->color = Look::kMuted;
  HudBuilder::DrivingControls(ui, hud);
  hud.pause = ui.Control(driving, "Pause", Placement::Corner({1, 1}, kRoundButton, {-62, -60}),
                         "Pause", Look::kRound, Look::kCircle);
  hud.freeCoins =
      ui.Control(driving, "FreeCoins", Placement::Corner({1, 1}, {180, 60}, {-220, -60}),
                 "Free coins", Look::kVideo);
  // With the controls, so that it goes once the bus is in the bay.
  ui.Label(*hud.drivingControls, "Goal", Placement::Corner({0.5f, 1}, {600, 44}, {0, -40}),
           "Drive into the yellow bay", 26)
      ->color = Look::kInk;
}

void BuildParkingBar(UiKit& ui, ParkingHudBuilder::Hud& hud) {
  hud.parkingBar = ui.Object(*hud.canvas, "ParkingBar", Placement::FullScreen(), false);
  ui.Label(*hud.parkingBar, "Caption", Placement::Corner({0.5f, 1}, {600, 50}, {0, -110}),
           "Parking…", 34);
  hud.parkingFill = ui.Bar(*hud.parkingBar, "ParkingFillBar",
                           Placement::Corner({0.5f, 1}, {520, 24}, {0, -155}), Look::kGold);
}

void BuildPanels(UiKit& ui, ParkingHudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  hud.level = HudBuilder::Rewards(ui, canvas, "LevelComplete", "Parked!");
  hud.levelHome = ui.Control(*hud.level.panel, "Home", Placement::Centre(kButton, {0, -195}),
                             "Home", Look::kPlain);
  hud.pausePanel = ui.Panel(canvas, "Pause", {560, 440}, "Paused");
  hud.pauseResume = ui.Control(*hud.pausePanel, "Resume", Placement::Centre({470, 70}, {0, 60}),
                               "Resume", Look::kGo);
  hud.pauseHome = ui.Control(*hud.pausePanel, "Home", Placement::Centre(kButton, {-125, -35}),
                             "Home", Look::kPlain);
  hud.pauseRestart = ui.Control(*hud.pausePanel, "Restart", Placement::Centre(kButton, {125, -35}),
                                "Restart", Look::kPlain);
  hud.pauseSkipLevel =
      ui.Control(*hud.pausePanel, "SkipLevel", Placement::Centre({470, 70}, {0, -130}),
                 "Skip with a video", Look::kVideo);
  HudBuilder::WatchVideo(ui, hud);
}

}  // namespace

ParkingHudBuilder::Hud ParkingHudBuilder::Build(platform::Scene& scene,
                                                std::string_view sceneName) {
  UiKit ui(scene);
  Hud hud;
  hud.canvas = scene.CreateObject(std::string(sceneName));
  hud.canvas->AddComponent<platform::Canvas>();
  hud.driving = ui.Object(*hud.canvas, "HUD", Placement::FullScreen());
  BuildDrivingHud(ui, hud);
  BuildParkingBar(ui, hud);
  BuildPanels(ui, hud);
  HudBuilder::Loading(ui, hud);
  return hud;
}

}  // namespace busline
