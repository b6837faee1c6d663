/*
 * Builds the in-game screen in code and connects its buttons to the session's components. Build
 * creates the canvas, the driving HUD, the on-foot controls, the panels and the loading screens,
 * and returns a Hud whose refs collect what the manager needs. Wire runs afterwards and finds the
 * buttons by their path under the canvas, so the object names given while building are a contract
 * with the paths listed there. Later siblings draw over earlier ones, which makes the order of
 * creation the order of layers. The public functions near the end lend single pieces to other
 * screens.
 */
#include "session/HudBuilder.h"

#include <fmt/format.h>

#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "session/CareerModeTimer.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "state/SceneTable.h"
#include "state/Tuning.h"
#include "uikit/HideAfter.h"
#include "uikit/Layout.h"
#include "uikit/SceneRefs.h"
#include "uikit/ScreenCanvas.h"
#include "uikit/UiKit.h"

namespace busline {

namespace {

// The counters' stack starts this far below the top of the screen.
constexpr float kCountersMargin = 16.0f;
// Pause and Respawn sit 98 apart at this width, which leaves a gap of 14 between them.
const glm::vec2 kRoundButton{84.0f, 84.0f};
constexpr float kPauseGap = 25.0f;
// A counter: its chip with the icon, and the figure over the chip's right part.
const glm::vec2 kChip{210.0f, 52.0f};
// Half of 210 taken from 125 leaves 20, and half of 300 taken from the fuel chip's 170 also leaves
// 20, so the chips share a left edge.
constexpr float kChipX = 125.0f;
const glm::vec2 kFigure{140.0f, 50.0f};
// The figure ends at 160 + 70 = 230, the same as the chip's 125 + 105, and its left end at 90
// stays clear of the icon.
constexpr float kFigureX = 160.0f;

// A bus seen from the side: body, windows and two wheels.
void BusIcon(UiKit& ui, platform::GameObject& chip) {
  // The body spans 9 to 47 across and its lower edge is at 2 - 11 = -9, the height of the wheels'
  // centres, so half of each wheel shows below it. The windows take the chip's colour to look like
  // holes, and must come after the body to be seen.
  ui.Picture(chip, "Body", Placement::Corner({0, 0.5f}, {38, 22}, {28, 2}),
             Look::Shape(platform::SpriteShape::RoundedRectangle, 5.0f), Look::kGold);
  ui.Picture(chip, "Windows", Placement::Corner({0, 0.5f}, {30, 7}, {28, 6}), nullptr, Look::kChip);
  ui.Picture(chip, "Wheels", Placement::Corner({0, 0.5f}, {10, 10}, {18, -9}), Look::kCircle,
             Look::kTrack);
  ui.Picture(chip, "Wheels", Placement::Corner({0, 0.5f}, {10, 10}, {38, -9}), Look::kCircle,
             Look::kTrack);
}

// Takes two rows from the caller's stack, which is passed by reference so that further counters
// continue below them. Next opens a row before At places anything in it; the chip and its figure
// then share that row. The figures are children of the driving HUD, not of their chips.
HudBuilder::Counters BuildCoinsAndRides(UiKit& ui, platform::GameObject& driving, Stack& counters) {
  HudBuilder::Counters built;
  counters.Next(kChip.y);
  ui.CoinIcon(ui.Chip(driving, "CoinsChip", counters.At(kChip, kChipX)));
  built.coins =
      ui.Label(driving, "Coins", counters.At(kFigure, kFigureX), platform::Number::Whole(0),
               Look::kHudSize, platform::TextAnchor::MiddleLeft);
  built.coins->color = Look::kGold;
  counters.Next(kChip.y);
  BusIcon(ui, ui.Chip(driving, "RidesChip", counters.At(kChip, kChipX)));
  built.rides =
      ui.Label(driving, "Rides", counters.At(kFigure, kFigureX), platform::Number::Whole(0),
               Look::kHudSize, platform::TextAnchor::MiddleLeft);
  return built;
}

void BuildCounters(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  Stack counters = HudBuilder::Counters::Stacked();
  const HudBuilder::Counters built = BuildCoinsAndRides(ui, driving, counters);
  hud.refs.currency = built.coins;
  hud.refs.totalNumberOfRides = built.rides;
  const glm::vec2 fuelChip{300, 44};
  counters.Next(fuelChip.y);
  // Across the chip's 20 to 320, the caption ends at 92, the gauge runs from 100 to 250 and the
  // percentage from 255 to 315. Widening one of them means moving its neighbours.
  platform::GameObject& fuel = ui.Chip(driving, "FuelChip", counters.At(fuelChip, 170));
  ui.Label(fuel, "Caption", Placement::Corner({0, 0.5f}, {60, 40}, {42, 0}), platform::Tr("Fuel"),
           18)
      ->color = Look::kMuted;
  hud.fuelGauge = ui.Bar(driving, "FuelGauge", counters.At({150, 14}, 175), Look::kFuel);
  hud.fuelPercent = ui.Label(driving, "FuelPercent", counters.At({60, 40}, 285), "100", 22,
                             platform::TextAnchor::MiddleRight);
  const glm::vec2 warning{300, 40};
  // The warning has a row of its own even while hidden, so showing it shifts nothing.
  counters.Next(warning.y);
  hud.lowFuel =
      &ui.Label(driving, "LowFuel", counters.At(warning, 170), platform::Tr("Low fuel"), 24)
           ->gameObject();
  hud.lowFuel->GetComponent<platform::Text>()->color = Look::kWarning;
  hud.lowFuel->SetActive(false);
  // Built whatever the mode, since this function is not told which it is; 00:00 only fills the
  // place.
  hud.clock =
      ui.Label(driving, "Clock", Placement::Corner({0.5f, 1}, {200, 60}, {0, -44}), "00:00", 38);
}

// Round, framed, with the bus as an arrow at its centre: the map turns with the bus.
platform::RawImage* BuildMinimap(UiKit& ui, platform::GameObject& driving) {
  // Both circles share a centre, so 222 against 208 leaves a rim of 7. The frame's top is at -232
  // + 111 = -121, below the round buttons, which end at -102.
  const Placement frame = Placement::Corner({1, 1}, {222, 222}, {-130, -232});
  ui.Picture(driving, "MinimapFrame", frame, Look::kCircle, {0.95f, 0.95f, 0.98f, 0.9f});
  auto* minimap = ui.Object(driving, "Minimap", Placement::Corner({1, 1}, {208, 208}, {-130, -232}))
                      ->AddComponent<platform::RawImage>();
  // The map picture is found by this name, so it must match the name under which the picture is
  // provided.
  minimap->texture = "Minimap";
  minimap->mask = Look::kCircle;
  // Touches on the map pass through to whatever lies beneath.
  minimap->raycastTarget = false;
  platform::GameObject& map = minimap->gameObject();
  // The outline is 8 larger each way than the marker, leaving a dark edge of about 4. Both are
  // children of the map and stay at its centre.
  ui.Picture(map, "MarkerOutline", Placement::Centre({26, 30}), Look::kUp, Look::kTrack);
  ui.Picture(map, "Marker", Placement::Centre({18, 22}, {0, -1}), Look::kUp, Look::kGold);
  return minimap;
}

// Translucent pads with dark marks, recognisable at a glance under a thumb.
HudBuilder::Pedals BuildDrivingControls(UiKit& ui, platform::GameObject& driving) {
  HudBuilder::Pedals pedals;
  pedals.root = ui.Object(driving, "DrivingControls", Placement::FullScreen(), false);
  platform::GameObject& controls = *pedals.root;
  // The steering pads run from 30 to 160 and from 185 to 315, so a thumb has 25 to cross between
  // them. Their lower edges are 30 above the screen's, level with the pedals.
  pedals.steerLeft =
      ui.Pad(controls, "Left", Placement::Corner({0, 0}, {130, 130}, {95, 95}), Look::kCircle);
  ui.Picture(pedals.steerLeft->gameObject(), "Arrow", Placement::Centre({46, 56}, {-4, 0}),
             Look::kLeft, Look::kControlMark);
  pedals.steerRight =
      ui.Pad(controls, "Right", Placement::Corner({0, 0}, {130, 130}, {250, 95}), Look::kCircle);
  ui.Picture(pedals.steerRight->gameObject(), "Arrow", Placement::Centre({46, 56}, {4, 0}),
             Look::kRight, Look::kControlMark);
  // The taller pedal spans -132 to -28 and the brake -278 to -150, measured from the right edge,
  // which leaves 18 between them.
  pedals.accelerate = ui.Pad(controls, "Accelerate",
                             Placement::Corner({1, 0}, {104, 176}, {-80, 118}), Look::kRounded);
  pedals.brake =
      ui.Pad(controls, "Brake", Placement::Corner({1, 0}, {128, 110}, {-214, 85}), Look::kRounded);
  // Grooves across a pedal's tread.
  for (platform::Image* pedal : {pedals.accelerate, pedals.brake}) {
    // Leaves 18 free at either side, so the grooves are 68 wide on the accelerator and 92 on the
    // brake. They follow the pedal's size if that changes.
    const float width = pedal->rectTransform().sizeDelta().x - 36.0f;
    for (const float y : {-22.0f, 0.0f, 22.0f}) {
      ui.Picture(pedal->gameObject(), "Groove", Placement::Centre({width, 8}, {0, y}), Look::kPill,
                 Look::kControlMark);
    }
  }
  return pedals;
}

void BuildDrivingHud(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  BuildCounters(ui, hud);
  hud.minimap = BuildMinimap(ui, driving);
  hud.pedals = BuildDrivingControls(ui, driving);
  hud.refs.drivingControls = hud.pedals.root;
  hud.pause = ui.Control(driving, "Pause", Placement::Corner({1, 1}, kRoundButton, {-62, -60}),
                         platform::Tr("Pause"), Look::kRound, Look::kCircle);
  hud.refs.respawnButton =
      ui.Control(driving, "Respawn", Placement::Corner({1, 1}, kRoundButton, {-160, -60}),
                 platform::Tr("Respawn"), Look::kRound, Look::kCircle);
  // Stands over the brake: its lower edge is at 210 - 42 = 168, the brake's upper edge at 85 + 55
  // = 140.
  hud.horn = ui.Control(driving, "Horn", Placement::Corner({1, 0}, kRoundButton, {-214, 210}),
                        platform::Tr("Horn"), Look::kRound, Look::kCircle);
  hud.engineStart =
      ui.Control(driving, "EngineStart", Placement::Centre({220.0f, 220.0f}, {0, -150}),
                 platform::Tr("Start"), Look::kGo, Look::kCircle, false);
  // FuelAndClock holds the career countdown back while this very object is active, so the button's
  // own object goes in here and not a parent.
  hud.refs.engineStartBtn = &hud.engineStart->gameObject();
}

// Under the clock, on the canvas itself: the line shows on foot, where the driving HUD is hidden.
void BuildObjective(UiKit& ui, HudBuilder::Hud& hud) {
  // Narrow enough to pass between the counters and the minimap.
  const Placement strip = Placement::Corner({0.5f, 1}, {640, 52}, {0, -106});
  // As opaque as a panel's card: it must read over the night town and the glowing beacon alike.
  hud.objectiveStrip =
      &ui.Picture(*hud.canvas, "Objective", strip, Look::kPill, Look::kCardColor)->gameObject();
  hud.objective = ui.Label(*hud.objectiveStrip, "Text", Placement::FullScreen(), " ", 26);
  // A long instruction is fitted to the strip instead of running out of it at the fixed size.
  hud.objective->bestFit = true;
  hud.objectiveStrip->SetActive(false);
}

// Shared by the task's end and the level's end. The panel's name is the first part of the paths in
// Wire, while the title is only shown. The returned pointers let the caller fill in the figures
// later.
HudBuilder::RewardPanel BuildRewardPanel(UiKit& ui, platform::GameObject& canvas, std::string name,
                                         std::string title) {
  HudBuilder::RewardPanel reward;
  reward.panel = ui.Panel(canvas, std::move(name), {640, 540}, std::move(title));
  platform::GameObject& panel = *reward.panel;
  // Makes one line of the bill, a caption aligned left and a figure aligned right, and returns the
  // figure. The boxes reach from -230 to 230 together and overlap by 20 in the middle, where the
  // opposite alignments keep short texts apart.
  const auto row = [&](std::string caption, std::string figureName, float y) {
    ui.Label(panel, "Caption", Placement::Centre({240, 50}, {-110, y}), std::move(caption),
             Look::kBodySize, platform::TextAnchor::MiddleLeft)
        ->color = Look::kMuted;
    platform::Text* figure =
        ui.Label(panel, std::move(figureName), Placement::Centre({240, 50}, {110, y}), " ", 34,
                 platform::TextAnchor::MiddleRight);
    figure->color = Look::kGold;
    return figure;
  };
  reward.reward = row(platform::Tr("Fare"), "Reward", 130);
  ui.PayBurst(panel, Placement::Centre({0, 0}, {150, 130}));
  reward.bonus = row(platform::Tr("Bonus"), "Bonus", 75);
  reward.doubleReward = row(platform::Tr("With a video"), "DoubleRewardText", 20);
  // Shows a zero at once, while the other two figures stay blank until they are set.
  reward.doubleReward->text = platform::Number::Whole(0);
  // The rows above stand 55 apart, at 130, 75 and 20, and the buttons follow at -100. LevelEnd
  // puts a further button at -195, so moving this row affects that one too.
  const std::vector<Placement> buttons = Layout::Row(Look::kPanelButton, 2, {0, -100});
  reward.next = ui.Control(panel, "Next", buttons[1], platform::Tr("Next"), Look::kGo);
  reward.doubleRewardVideo =
      ui.Control(panel, "DoubleReward", buttons[0], platform::Tr("Double it"), Look::kVideo);
  return reward;
}

// The coins-for-a-video offer.
platform::GameObject* BuildWatchVideo(UiKit& ui, platform::GameObject& canvas, std::string name,
                                      std::string closeCaption) {
  platform::GameObject* panel =
      ui.Panel(canvas, std::move(name), {620, 360}, platform::Tr("Free coins"));
  // The amount is read from the tuning constant when the panel is built, so the text keeps up with
  // a change there.
  ui.Label(*panel, "Message", Placement::Centre({540, 70}, {0, 50}),
           platform::TrF("Watch a video for {} coins",
                         platform::Number::Whole(Tuning::kCoinsForVideo)))
      ->color = Look::kMuted;
  const std::vector<Placement> buttons = Layout::Row(Look::kPanelButton, 2, {0, -70});
  ui.Control(*panel, "Watch", buttons[0], platform::Tr("Watch"), Look::kVideo);
  // Marked as the cancel button, so that backing out means closing the offer, not taking it.
  ui.Control(*panel, "Close", buttons[1], std::move(closeCaption), Look::kStop)->isCancel = true;
  return panel;
}

// A career level's end pays the level; elsewhere it pays the ride.
void BuildRewardPanels(UiKit& ui, HudBuilder::Hud& hud, bool career) {
  platform::GameObject& canvas = *hud.canvas;
  // Only the panel and its three figures go on to the refs; the buttons need no pointers, as Wire
  // finds them by path.
  const HudBuilder::RewardPanel task =
      BuildRewardPanel(ui, canvas, "TaskComplete", platform::Tr("Task complete"));
  hud.refs.taskCompletePanel = task.panel;
  hud.refs.taskRewardText = task.reward;
  hud.refs.taskBonusRewardText = task.bonus;
  hud.refs.taskDoubleRewardText = task.doubleReward;
  // The title depends on the mode but the panel's name does not, so the same wiring serves both.
  const HudBuilder::RewardPanel level = HudBuilder::LevelEnd(
      ui, canvas, career ? platform::Tr("Level complete") : platform::Tr("Ride complete"));
  hud.refs.levelCompletePanel = level.panel;
  hud.refs.levelRewardText = level.reward;
  hud.refs.bonusRewardText = level.bonus;
  hud.refs.doubleRewardText = level.doubleReward;
}

void BuildFuelPanels(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  platform::GameObject* refill = ui.Panel(canvas, "FuelRefill", {620, 420}, platform::Tr("Refuel"));
  // The refill panel goes to the manager's refs, whereas the empty-tank panel is kept on the Hud
  // alone. Their buttons are split as well: paying coins and driving on call the manager, and the
  // other three call the Refueling component.
  hud.refs.fuelRefillPanel = refill;
  ui.Label(*refill, "Message", Placement::Centre({540, 70}, {0, 75}),
           platform::Tr("Fill the tank to keep driving"))
      ->color = Look::kMuted;
  const std::vector<Placement> refillButtons = Layout::Row(Look::kPanelButton, 2, {0, -20});
  ui.Control(*refill, "RefillCoins", refillButtons[0], platform::Tr("Pay coins"), Look::kGo);
  ui.Control(*refill, "RefillVideo", refillButtons[1], platform::Tr("Watch a video"), Look::kVideo);
  ui.Control(*refill, "DriveOn", Placement::Centre(Look::kPanelButton, {0, -120}),
             platform::Tr("Drive on"), Look::kPlain)
      ->isCancel = true;
  hud.emptyTank = ui.Panel(canvas, "FuelEmpty", {620, 360}, platform::Tr("Out of fuel"));
  ui.Label(*hud.emptyTank, "Message", Placement::Centre({540, 70}, {0, 50}),
           platform::Tr("Watch a video to fill the tank"))
      ->color = Look::kMuted;
  const std::vector<Placement> emptyButtons = Layout::Row(Look::kPanelButton, 2, {0, -70});
  ui.Control(*hud.emptyTank, "Video", emptyButtons[0], platform::Tr("Watch a video"), Look::kVideo);
  // Unlike "Drive on" above, giving up is not marked as cancel, since it ends the attempt.
  ui.Control(*hud.emptyTank, "Fail", emptyButtons[1], platform::Tr("Give up"), Look::kStop);
}

void BuildPanels(UiKit& ui, HudBuilder::Hud& hud, bool career) {
  platform::GameObject& canvas = *hud.canvas;
  BuildRewardPanels(ui, hud, career);
  platform::GameObject* failed = ui.Panel(canvas, "Failed", {620, 400}, platform::Tr("Failed"));
  hud.refs.failedPanel = failed;
  hud.refs.failReasonText =
      ui.Label(*failed, "Reason", Placement::Centre({540, 50}, {0, 88}), " ", Look::kBodySize);
  hud.refs.failReasonText->color = Look::kWarning;
  const std::vector<Placement> failedButtons = Layout::Row(Look::kPanelButton, 2, {0, 10});
  // The focus starts on Restart rather than on the larger video offer below it.
  ui.Control(*failed, "Restart", failedButtons[0], platform::Tr("Restart"), Look::kPlain)
      ->focusFirst = true;
  ui.Control(*failed, "Home", failedButtons[1], platform::Tr("Home"), Look::kPlain);
  ui.Control(*failed, "SkipLevel", Placement::Centre({470, 70}, {0, -100}),
             platform::Tr("Skip with a video"), Look::kVideo);
  // Built without the skip button, and Wire accordingly has no path for one under Pause.
  const HudBuilder::PauseMenu pause = HudBuilder::Pause(ui, canvas, false);
  hud.refs.pausePanel = pause.panel;
  hud.pauseResume = pause.resume;
  BuildFuelPanels(ui, hud);
  hud.refs.watchVideoPanel = BuildWatchVideo(ui, canvas, "WatchVideo", platform::Tr("Close"));

  // Made in every mode, though its button is connected only where a career clock exists.
  // CareerModeTimer opens it when the time has run out and closes it on a reset.
  platform::GameObject* revive =
      ui.Panel(canvas, "ReviveTimer", {620, 340}, platform::Tr("Out of time"));
  hud.refs.reviveTimerPanel = revive;
  ui.Label(*revive, "Message", Placement::Centre({540, 70}, {0, 40}),
           platform::Tr("Watch a video to go on"))
      ->color = Look::kMuted;
  ui.Control(*revive, "Revive", Placement::Centre(Look::kPanelButton, {0, -70}),
             platform::Tr("Revive"), Look::kVideo);
  // The sum shown is the constant that RemoveCrashCash subtracts, so the notice and the charge
  // agree. HideAfter sits on the toast itself, and RemoveCrashCash switches the toast off and on
  // to start it over.
  platform::GameObject* toast =
      ui.Toast(canvas, "CrashToast",
               platform::TrF("You hit a pedestrian: -{} coins",
                             platform::Number::Whole(Tuning::kCrashPenalty)),
               Look::kStop);
  toast->AddComponent<HideAfter>();
  hud.refs.crashToast = toast;
}

HudBuilder::Loading BuildLoading(UiKit& ui, platform::GameObject& canvas) {
  HudBuilder::Loading screens;
  screens.loading = ui.Screen(canvas, "Loading", Look::kScreen);
  screens.bar = ui.LoadingBar(*screens.loading, platform::Tr("Loading"));
  screens.percent = ui.Label(*screens.loading, "Percent", Placement::Centre({200, 50}, {0, -250}),
                             platform::Number::Percent(0));
  screens.preparing = ui.Screen(canvas, "Preparing", Look::kShade);
  screens.preparingBar = ui.LoadingBar(*screens.preparing, platform::Tr("Getting ready"));
  // The fade covers everything and lets clicks through, as the screen only darkens.
  screens.fade = ui.Picture(canvas, "Fade", Placement::FullScreen(), nullptr, {0, 0, 0, 1});
  // The picture is opaque black, so left active it would hide the whole screen from the start.
  screens.fade->gameObject().SetActive(false);
  return screens;
}

}  // namespace

// The driving HUD comes first, then the on-foot controls, the objective, the panels and finally
// the loading screens. A piece added after BuildLoading would lie over the fade.
HudBuilder::Hud HudBuilder::Build(platform::Scene& scene, std::string_view sceneName) {
  UiKit ui(scene);
  Hud hud;
  hud.canvas = scene.CreateObject(std::string(sceneName));
  hud.canvas->AddComponent<platform::Canvas>();
  hud.driving = ui.Object(*hud.canvas, "HUD", Placement::FullScreen(), false);
  hud.refs.drivingCanvas = hud.driving;
  ScreenCanvas::AddKeyboardFocus(*hud.canvas, hud.driving);
  BuildDrivingHud(ui, hud);
  hud.driverControls = ui.Object(*hud.canvas, "DriverControls", Placement::FullScreen());
  hud.refs.driverCanvasControl = hud.driverControls;
  hud.joystick = ui.Pad(*hud.driverControls, "Joystick",
                        Placement::Corner({0, 0}, {220, 220}, {160, 160}), Look::kCircle);
  ui.Picture(hud.joystick->gameObject(), "Centre", Placement::Centre({80, 80}), Look::kCircle,
             Look::kControlMark);
  BuildObjective(ui, hud);
  // The career flag changes only the title of the end panel; the set of panels is the same in
  // every mode.
  BuildPanels(ui, hud, SceneTable::Is(sceneName, SceneKind::kCareer));
  const Loading screens = BuildLoading(ui, *hud.canvas);
  hud.refs.loading = screens.loading;
  hud.refs.loadingBar = screens.bar;
  hud.refs.loadingPer = screens.percent;
  hud.refs.loadingAdPanel = screens.preparing;
  hud.refs.loadingAdBarFiller = screens.preparingBar;
  hud.refs.fadeImage = screens.fade;
  const ManagerScene& refs = hud.refs;
  // Copied from the refs, so it must come after the panels and the loading screens exist; earlier
  // it would collect nulls. The crash toast, the objective and the fade are left out. A new panel
  // that covers the game needs an entry here as well as its ref.
  hud.covers = {refs.levelCompletePanel.Get(),
                refs.taskCompletePanel.Get(),
                refs.failedPanel.Get(),
                refs.pausePanel.Get(),
                refs.fuelRefillPanel.Get(),
                refs.watchVideoPanel.Get(),
                refs.reviveTimerPanel.Get(),
                hud.emptyTank,
                screens.loading,
                screens.preparing};
  return hud;
}

// Call it with the Hud that Build returned, as the paths are looked up under its canvas. A renamed
// button has to be renamed here too. There are three rounds because buttons of one panel may
// belong to different components, and each round passes its own target to the handlers.
void HudBuilder::Wire(const Hud& hud, Manager& manager, Refueling& fuel, CareerModeTimer* clock,
                      std::string_view sceneName) {
  // Used only during this call, since it holds a view of the scene name. The handlers outlive the
  // call, so each captures the finished string instead of this helper or the view.
  const auto placed = [sceneName](std::string_view what) {
    return VideoPlacement(sceneName, what);
  };
  const auto doubleCoins = [placement = placed("DoubleReward")](Manager& m) {
    m.RewardedAdForDoubleCoins(placement);
  };
  platform::GameObject& canvas = *hud.canvas;
  SceneRefs::Wire<Manager>(
      canvas, &manager,
      {
          {"HUD/Pause", [](Manager& m) { m.GamePause(); }},
          {"HUD/Respawn", [](Manager& m) { m.Respawnvehicle(); }},
          {"HUD/Horn", [](Manager& m) { m.PlayHornSound(); }},
          {"HUD/EngineStart",
           [](Manager& m) {
             // Without a vehicle the engine start is skipped, but the controls are still handed
             // back.
             if (m.vehicleController) {
               m.vehicleController->StartEngine();
             }
             m.GetControlsBack();
           }},
          {"TaskComplete/Next", [](Manager& m) { m.NextTask(); }},
          {"TaskComplete/DoubleReward", doubleCoins},
          {"LevelComplete/Next", [](Manager& m) { m.NextRide(); }},
          {"LevelComplete/DoubleReward", doubleCoins},
          {"LevelComplete/Home", [](Manager& m) { m.Home(); }},
          {"Failed/Restart", [](Manager& m) { m.RestartGame(); }},
          {"Failed/Home", [](Manager& m) { m.Home(); }},
          {"Failed/SkipLevel",
           [placement = placed("SkipLevel")](Manager& m) { m.RewardedAdForSkipLevel(placement); }},
          {"Pause/Resume", [](Manager& m) { m.GameResume(); }},
          {"Pause/Home", [](Manager& m) { m.HomeFromPause(); }},
          {"Pause/Restart", [](Manager& m) { m.RestartGame(); }},
          {"FuelRefill/RefillCoins", [](Manager& m) { m.RefuelOnCoins(); }},
          {"FuelRefill/DriveOn", [](Manager& m) { m.CancelFuelRefill(); }},
          {"WatchVideo/Watch",
           [placement = placed("Coins")](Manager& m) { m.RewardedAdForCoins(placement); }},
          {"WatchVideo/Close",
           [](Manager& m) {
             // This handler has no manager method behind it, so it plays the click itself before
             // hiding the panel.
             m.ClickSound();
             SceneRefs::SetActive(m.watchVideoPanel, false);
           }},
      });
  SceneRefs::Wire<Refueling>(
      canvas, &fuel,
      {
          {"FuelRefill/RefillVideo",
           [placement = placed("RefillFuel")](Refueling& tank) {
             tank.RefillingOnRewardedAd(placement);
           }},
          {"FuelEmpty/Video",
           [placement = placed("Refuel")](Refueling& tank) { tank.RewardedForRefuel(placement); }},
          {"FuelEmpty/Fail", [](Refueling& tank) { tank.GameFailed(); }},
      });
  // A scene without a career clock passes null, and the revive button then stays unconnected.
  if (clock) {
    SceneRefs::Wire<CareerModeTimer>(
        canvas, clock,
        {{"ReviveTimer/Revive", [placement = placed("ReviveTimer")](CareerModeTimer& timer) {
            timer.RewardedForResetTimer(placement);
          }}});
  }
}

// Resume over the ways out, Home and Restart side by side, then the skip.
HudBuilder::PauseMenu HudBuilder::Pause(UiKit& ui, platform::GameObject& canvas, bool skipLevel) {
  const glm::vec2 wide{470, 70};
  // The row count, the panel's height and the skip button all hang on the same flag. column[2]
  // exists only with three rows, so the test further down must stay in step with this one.
  const int rows = skipLevel ? 3 : 2;
  PauseMenu pause;
  pause.panel = ui.Panel(canvas, "Pause", {560, skipLevel ? 440 : 360}, platform::Tr("Paused"));
  const std::vector<Placement> column = Layout::Column(wide, rows, {0, -35}, kPauseGap);
  pause.resume = ui.Control(*pause.panel, "Resume", column[0], platform::Tr("Resume"), Look::kGo);
  pause.resume->isCancel = true;
  // Only the position of the second row is used: two ordinary buttons share it in place of one
  // wide button.
  const std::vector<Placement> ways = Layout::Row(Look::kPanelButton, 2, column[1].position);
  ui.Control(*pause.panel, "Home", ways[0], platform::Tr("Home"), Look::kPlain);
  ui.Control(*pause.panel, "Restart", ways[1], platform::Tr("Restart"), Look::kPlain);
  if (skipLevel) {
    ui.Control(*pause.panel, "SkipLevel", column[2], platform::Tr("Skip with a video"),
               Look::kVideo);
  }
  return pause;
}

// Joins scene and purpose, so the same offer is told apart by scene: "Town" and "Coins" give
// "Town_Coins". Changing the pattern renames every video placement made in Wire.
std::string HudBuilder::VideoPlacement(std::string_view sceneName, std::string_view what) {
  return fmt::format("{}_{}", sceneName, what);
}

// Starts at the top left corner. BuildCounters uses it too, so a screen that begins with this
// stack gets its first row at the same height.
Stack HudBuilder::Counters::Stacked() {
  return Stack({0, 1}, kCountersMargin);
}

// The caller keeps the stack and may go on placing rows after this returns; a fresh stack for them
// would land on top of the coins.
HudBuilder::Counters HudBuilder::CoinsAndRides(UiKit& ui, platform::GameObject& driving,
                                               Stack& counters) {
  return BuildCoinsAndRides(ui, driving, counters);
}

platform::RawImage* HudBuilder::Minimap(UiKit& ui, platform::GameObject& driving) {
  return BuildMinimap(ui, driving);
}

// Gives back the pads unconnected, as Wire has no paths for them; the caller has to hook them up
// through the returned pointers.
HudBuilder::Pedals HudBuilder::DrivingControls(UiKit& ui, platform::GameObject& driving) {
  return BuildDrivingControls(ui, driving);
}

// Adds a way home to the shared reward panel, which the task's end does not have. The fixed name
// keeps the LevelComplete paths in Wire valid for any title.
HudBuilder::RewardPanel HudBuilder::LevelEnd(UiKit& ui, platform::GameObject& canvas,
                                             std::string title) {
  RewardPanel level = BuildRewardPanel(ui, canvas, "LevelComplete", std::move(title));
  ui.Control(*level.panel, "Home", Placement::Centre(Look::kPanelButton, {0, -195}),
             platform::Tr("Home"), Look::kPlain);
  return level;
}

// The paths in Wire fit only the name "WatchVideo"; a panel made under another name needs handlers
// of its own.
platform::GameObject* HudBuilder::WatchVideo(UiKit& ui, platform::GameObject& canvas,
                                             std::string name, std::string closeCaption) {
  return BuildWatchVideo(ui, canvas, std::move(name), std::move(closeCaption));
}

// Call it after the other pieces of the canvas are built, so that the loading screens and the fade
// lie on top.
HudBuilder::Loading HudBuilder::LoadingScreens(UiKit& ui, platform::GameObject& canvas) {
  return BuildLoading(ui, canvas);
}

}  // namespace busline
