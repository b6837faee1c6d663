/*
 * Builds the parking scene's screens and connects their buttons to the parking controller, in two
 * separate steps. Build creates the canvas and passes one Hud through the helpers, each of which
 * adds its objects and stores the pointers the controller later writes to. Wire then finds the
 * buttons by path under that canvas, so the object names given while building and the paths in its
 * table have to change together. The controller need not exist until Wire is called.
 */
#include "parking/ParkingHudBuilder.h"

#include <string>
#include <vector>

#include "parking/ParkingManager.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "uikit/Layout.h"
#include "uikit/SceneRefs.h"
#include "uikit/ScreenCanvas.h"
#include "uikit/UiKit.h"

namespace busline {

namespace {

const glm::vec2 kRoundButton{84.0f, 84.0f};

// Needs hud.driving set. The pedals are stored before the goal label is made, because that label
// is a child of their root and is hidden along with the controls.
void BuildDrivingHud(UiKit& ui, ParkingHudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  Stack counters = HudBuilder::Counters::Stacked();
  const HudBuilder::Counters built = HudBuilder::CoinsAndRides(ui, driving, counters);
  hud.refs.currency = built.coins;
  hud.refs.totalNumberOfRides = built.rides;
  const glm::vec2 caption{160, 30};
  // The caption continues the same stack that the coin and ride counters were laid out with, so
  // its row follows from theirs instead of from a fixed height.
  counters.Next(caption.y);
  ui.Label(driving, "RidesCaption", counters.At(caption, 125), platform::Tr("levels parked"), 18)
      ->color = Look::kMuted;
  HudBuilder::Minimap(ui, driving);
  hud.pedals = HudBuilder::DrivingControls(ui, driving);
  hud.refs.drivingControls = hud.pedals.root;
  hud.pause = ui.Control(driving, "Pause", Placement::Corner({1, 1}, kRoundButton, {-62, -60}),
                         platform::Tr("Pause"), Look::kRound, Look::kCircle);
  ui.Control(driving, "FreeCoins", Placement::Corner({1, 1}, {180, 60}, {-220, -60}),
             platform::Tr("Free coins"), Look::kVideo);
  // With the controls, so that it goes once the bus is in the bay.
  ui.Label(*hud.pedals.root, "Goal", Placement::Corner({0.5f, 1}, {600, 44}, {0, -40}),
           platform::Tr("Drive into the yellow bay"), 26)
      ->color = Look::kInk;
}

// The root starts hidden. BeforeLevelCompleteAction shows it, and ParkingStateCheck then fills the
// bar through refs.ParkingFillBar and completes the level from it.
void BuildParkingBar(UiKit& ui, ParkingHudBuilder::Hud& hud) {
  platform::GameObject* bar = ui.Object(*hud.canvas, "ParkingBar", Placement::FullScreen(), false);
  hud.refs.parkingBar = bar;
  ui.Label(*bar, "Caption", Placement::Corner({0.5f, 1}, {600, 50}, {0, -110}),
           platform::Tr("Parking…"), 34);
  hud.refs.ParkingFillBar = ui.Bar(*bar, "ParkingFillBar",
                                   Placement::Corner({0.5f, 1}, {520, 24}, {0, -155}), Look::kGold);
}

// Besides the panels, the texts and the button that change while the game runs are kept: the
// success panel's counters write to the reward texts, and DoubleReward disables the video button
// once it is spent.
void BuildPanels(UiKit& ui, ParkingHudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  const HudBuilder::RewardPanel level = HudBuilder::LevelEnd(ui, canvas, platform::Tr("Parked!"));
  hud.refs.LevelCompletePanel = level.panel;
  hud.refs.levelRewardText = level.reward;
  hud.refs.bonusRewardText = level.bonus;
  hud.refs.doubleRewardText = level.doubleReward;
  hud.refs.doubleRewardButton = level.doubleRewardVideo;
  const HudBuilder::PauseMenu pause = HudBuilder::Pause(ui, canvas, true);
  hud.refs.LevelPausePanel = pause.panel;
  hud.pauseResume = pause.resume;
  hud.refs.watchVideoPanel =
      HudBuilder::WatchVideo(ui, canvas, "WatchVideo", platform::Tr("Close"));
}

}  // namespace

// The order matters twice. The canvas and the driving HUD must exist before the helpers
// dereference them, and later screens are drawn over earlier ones, so the panels come after the
// HUD and the loading screens with the fade come last.
ParkingHudBuilder::Hud ParkingHudBuilder::Build(platform::Scene& scene,
                                                std::string_view sceneName) {
  UiKit ui(scene);
  Hud hud;
  hud.canvas = scene.CreateObject(std::string(sceneName));
  hud.canvas->AddComponent<platform::Canvas>();
  hud.driving = ui.Object(*hud.canvas, "HUD", Placement::FullScreen());
  ScreenCanvas::AddKeyboardFocus(*hud.canvas, hud.driving);
  BuildDrivingHud(ui, hud);
  BuildParkingBar(ui, hud);
  BuildPanels(ui, hud);
  const HudBuilder::Loading screens = HudBuilder::LoadingScreens(ui, *hud.canvas);
  hud.refs.loading = screens.loading;
  hud.refs.loadingPer = screens.percent;
  hud.refs.loadingBar = screens.bar;
  hud.refs.fadeImage = screens.fade;
  return hud;
}

void ParkingHudBuilder::Wire(const Hud& hud, ParkingManager& parking, std::string_view sceneName) {
  // Placements are worked out now and each handler keeps its own copy, since sceneName is only a
  // view and may be gone by the time a button is pressed. For the scene "Parking", "Coins" gives
  // "Parking_Coins".
  const auto placed = [sceneName](std::string_view what) {
    return HudBuilder::VideoPlacement(sceneName, what);
  };
  SceneRefs::Wire<ParkingManager>(
      *hud.canvas, &parking,
      {
          {"HUD/Pause", [](ParkingManager& m) { m.LevelPause(); }},
          {"HUD/FreeCoins",
           [](ParkingManager& m) {
             // This only opens the offer; the video starts from the offer's own Watch button.
             m.ClickSound();
             SceneRefs::SetActive(m.watchVideoPanel, true);
           }},
          {"LevelComplete/Next", [](ParkingManager& m) { m.Next(); }},
          {"LevelComplete/DoubleReward",
           [placement = placed("DoubleReward")](ParkingManager& m) {
             m.RewardedAdForDoubleCoins(placement);
           }},
          {"LevelComplete/Home", [](ParkingManager& m) { m.Home(); }},
          {"Pause/Resume", [](ParkingManager& m) { m.Resume(); }},
          {"Pause/Home", [](ParkingManager& m) { m.Home(); }},
          {"Pause/Restart", [](ParkingManager& m) { m.Restart(); }},
          {"Pause/SkipLevel", [placement = placed("SkipLevel")](
                                  ParkingManager& m) { m.RewardedAdForSkipLevel(placement); }},
          {"WatchVideo/Watch",
           [placement = placed("Coins")](ParkingManager& m) {
             // The offer is closed before the video is requested, so the player comes back to the
             // screen beneath it whether or not the reward is granted.
             SceneRefs::SetActive(m.watchVideoPanel, false);
             m.RewardedAdForCoins(placement);
           }},
          {"WatchVideo/Close",
           [](ParkingManager& m) {
             m.ClickSound();
             SceneRefs::SetActive(m.watchVideoPanel, false);
           }},
      });
}

}  // namespace busline
