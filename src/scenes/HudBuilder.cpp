/*
 * Lays out a driving session's user interface on one canvas and collects pointers to its parts in
 * a Hud, leaving the behaviour of the buttons to others. Each helper adds its objects below
 * `hud.driving` or `hud.canvas` and stores them in the same struct, so those two must be set
 * before a helper runs. Creation order counts on the canvas: the HUD and the on-foot controls come
 * first, then the panels, the loading screens and, over everything, the fade. The public methods
 * at the end offer single parts to scenes that need only those.
 */
#include "scenes/HudBuilder.h"

#include <fmt/format.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "state/Tuning.h"
#include "uikit/HideAfter.h"
#include "uikit/UiKit.h"

namespace busline {

namespace {

// The usual size of a panel button. Pairs are set at plus and minus 125 or 130 from the centre, so
// a wider button would close the gap of 30 or 40 between them.
const glm::vec2 kButton{220.0f, 70.0f};
const glm::vec2 kRoundButton{84.0f, 84.0f};

// A bus seen from the side: body, windows and two wheels.
void BusIcon(UiKit& ui, platform::GameObject& chip) {
  // The windows follow the body and so lie on it. The wheels sit at 18 and 38, evenly about the
  // body's middle at 28, and their height of -9 is the body's lower edge: 2 minus half of 22.
  ui.Picture(chip, "Body", Placement::Corner({0, 0.5f}, {38, 22}, {28, 2}),
             Look::Shape(platform::SpriteShape::RoundedRectangle, 5.0f), Look::kGold);
  ui.Picture(chip, "Windows", Placement::Corner({0, 0.5f}, {30, 7}, {28, 6}), nullptr, Look::kChip);
  ui.Picture(chip, "Wheels", Placement::Corner({0, 0.5f}, {10, 10}, {18, -9}), Look::kCircle,
             Look::kTrack);
  ui.Picture(chip, "Wheels", Placement::Corner({0, 0.5f}, {10, 10}, {38, -9}), Look::kCircle,
             Look::kTrack);
}

// Offsets give an element's centre, measured from the named corner. The chip, 210 wide at 125,
// spans 20 to 230, and the number, 140 wide at 160, spans 90 to 230, which leaves the left part
// for the icon. The number is a sibling of the chip, not its child, so moving one means moving
// both.
void BuildCoinsAndRides(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  ui.CoinIcon(ui.Chip(driving, "CoinsChip", Placement::Corner({0, 1}, {210, 52}, {125, -42})));
  hud.coins = ui.Label(driving, "Coins", Placement::Corner({0, 1}, {140, 50}, {160, -42}), "0",
                       Look::kHudSize, platform::TextAnchor::MiddleLeft);
  hud.coins->color = Look::kGold;
  // One row is 62 below the other; with chips 52 high that leaves a gap of 10.
  BusIcon(ui, ui.Chip(driving, "RidesChip", Placement::Corner({0, 1}, {210, 52}, {125, -104})));
  hud.rides = ui.Label(driving, "Rides", Placement::Corner({0, 1}, {140, 50}, {160, -104}), "0",
                       Look::kHudSize, platform::TextAnchor::MiddleLeft);
}

// Fills the left column from the top down and puts the clock at the top centre. It needs
// `hud.driving` only.
void BuildCounters(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  BuildCoinsAndRides(ui, hud);
  platform::GameObject& fuel =
      ui.Chip(driving, "FuelChip", Placement::Corner({0, 1}, {300, 44}, {170, -162}));
  ui.Label(fuel, "Caption", Placement::Corner({0, 0.5f}, {60, 40}, {42, 0}), "Fuel", 18)->color =
      Look::kMuted;
  // The gauge spans 100 to 250 and the percentage 255 to 315, both within the chip's 20 to 320.
  // Like the numbers above they are placed from the screen's corner, while the caption is a child
  // of the chip and measured from its left edge.
  hud.fuelGauge =
      ui.Bar(driving, "FuelGauge", Placement::Corner({0, 1}, {150, 14}, {175, -162}), Look::kFuel);
  hud.fuelPercent =
      ui.Label(driving, "FuelPercent", Placement::Corner({0, 1}, {60, 40}, {285, -162}), "100", 22,
               platform::TextAnchor::MiddleRight);
  // Kept as an object rather than a text because it is shown and hidden as a whole; its text is
  // therefore fetched again for the colour. Its top at -186 clears the fuel chip, which ends at
  // -184.
  hud.lowFuel = &ui.Label(driving, "LowFuel", Placement::Corner({0, 1}, {300, 40}, {170, -206}),
                          "Low fuel", 24)
                     ->gameObject();
  hud.lowFuel->GetComponent<platform::Text>()->color = Look::kWarning;
  hud.lowFuel->SetActive(false);
  // Made for every mode; DrivingScene switches it off where there is no career timer.
  hud.clock =
      ui.Label(driving, "Clock", Placement::Corner({0.5f, 1}, {200, 60}, {0, -44}), "00:00", 38);
}

// Round, framed, with the bus as an arrow at its centre: the map turns with the bus.
void BuildMinimap(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  // The frame and the map share a centre, and their sizes of 222 and 208 leave a rim of 7 all
  // round. Moving one without the other makes the rim uneven.
  const Placement frame = Placement::Corner({1, 1}, {222, 222}, {-130, -232});
  ui.Picture(driving, "MinimapFrame", frame, Look::kCircle, {0.95f, 0.95f, 0.98f, 0.9f});
  hud.minimap = ui.Object(driving, "Minimap", Placement::Corner({1, 1}, {208, 208}, {-130, -232}))
                    ->AddComponent<platform::RawImage>();
  // The picture is found by name, so this must match the name under which the map's camera image
  // is provided.
  hud.minimap->texture = "Minimap";
  hud.minimap->mask = Look::kCircle;
  // The map is only looked at, so it takes no clicks or touches.
  hud.minimap->raycastTarget = false;
  platform::GameObject& map = hud.minimap->gameObject();
  // The markers are children of the map and stay at its centre. The outline must come first, as
  // the smaller gold arrow is drawn on it; the arrow's shift of -1 leaves 5 of outline above and 3
  // below.
  ui.Picture(map, "MarkerOutline", Placement::Centre({26, 30}), Look::kUp, Look::kTrack);
  ui.Picture(map, "Marker", Placement::Centre({18, 22}, {0, -1}), Look::kUp, Look::kGold);
}

// Translucent pads with dark marks, recognisable at a glance under a thumb.
void BuildDrivingControls(UiKit& ui, HudBuilder::Hud& hud) {
  // The pads have a parent of their own, so they can be shown or hidden together while the
  // counters and the map stay.
  hud.drivingControls = ui.Object(*hud.driving, "DrivingControls", Placement::FullScreen(), false);
  platform::GameObject& controls = *hud.drivingControls;
  // The two steering pads span 30 to 160 and 185 to 315, which keeps 25 between them. The arrows
  // are moved 4 towards the side they point to.
  hud.steerLeft =
      ui.Pad(controls, "Left", Placement::Corner({0, 0}, {130, 130}, {95, 95}), Look::kCircle);
  ui.Picture(hud.steerLeft->gameObject(), "Arrow", Placement::Centre({46, 56}, {-4, 0}),
             Look::kLeft, Look::kControlMark);
  hud.steerRight =
      ui.Pad(controls, "Right", Placement::Corner({0, 0}, {130, 130}, {250, 95}), Look::kCircle);
  ui.Picture(hud.steerRight->gameObject(), "Arrow", Placement::Centre({46, 56}, {4, 0}),
             Look::kRight, Look::kControlMark);
  // The pedals differ in height but stand on one line: 118 minus 88 and 85 minus 55 both give 30,
  // as do the steering pads with 95 minus 65. Changing a height needs a matching change of the
  // offset.
  hud.accelerate = ui.Pad(controls, "Accelerate", Placement::Corner({1, 0}, {104, 176}, {-80, 118}),
                          Look::kRounded);
  hud.brake =
      ui.Pad(controls, "Brake", Placement::Corner({1, 0}, {128, 110}, {-214, 85}), Look::kRounded);
  // Grooves across a pedal's tread.
  for (platform::Image* pedal : {hud.accelerate, hud.brake}) {
    // Derived from the pedal's own width so that 18 stay free on each side: 104 gives a groove of
    // 68, and 128 gives 92.
    const float width = pedal->rectTransform().sizeDelta.x - 36.0f;
    for (const float y : {-22.0f, 0.0f, 22.0f}) {
      ui.Picture(pedal->gameObject(), "Groove", Placement::Centre({width, 8}, {0, y}), Look::kPill,
                 Look::kControlMark);
    }
  }
}

// The buttons made here hang on the HUD itself and not on the pads' object, so hiding the pads
// leaves pause, respawn, horn and engine start as they are.
void BuildDrivingHud(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& driving = *hud.driving;
  BuildCounters(ui, hud);
  BuildMinimap(ui, hud);
  BuildDrivingControls(ui, hud);
  // Pause and respawn lie side by side with a gap of 14, and both end at -102, above the map's
  // frame, which begins at -121.
  hud.pause = ui.Control(driving, "Pause", Placement::Corner({1, 1}, kRoundButton, {-62, -60}),
                         "Pause", Look::kRound, Look::kCircle);
  hud.respawn = ui.Control(driving, "Respawn", Placement::Corner({1, 1}, kRoundButton, {-160, -60}),
                           "Respawn", Look::kRound, Look::kCircle);
  // Straight above the brake: its lower edge is at 168 and the brake's upper one at 140.
  hud.horn = ui.Control(driving, "Horn", Placement::Corner({1, 0}, kRoundButton, {-214, 210}),
                        "Horn", Look::kRound, Look::kCircle);
  hud.engineStart =
      ui.Control(driving, "EngineStart", Placement::Centre({220.0f, 220.0f}, {0, -150}), "Start",
                 Look::kGo, Look::kCircle, false);
}

// Shared by the task and the level panel, so a change here shows in both. The panel is returned in
// its own struct, which the caller stores; the click handlers are not set here.
HudBuilder::RewardPanel BuildRewardPanel(UiKit& ui, platform::GameObject& canvas, std::string name,
                                         std::string title) {
  HudBuilder::RewardPanel reward;
  reward.panel = ui.Panel(canvas, std::move(name), {640, 540}, std::move(title));
  platform::GameObject& panel = *reward.panel;
  // Adds one line of the bill and returns its figure for later filling. Caption and figure are
  // each 240 wide, at -110 and 110, so their boxes overlap by 20 in the middle; one is aligned
  // left and the other right, which keeps short texts apart. The rows are 55 apart.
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
  reward.reward = row("Fare", "Reward", 130);
  // Has no size of its own, only a point at the height of the fare, so the burst belongs to that
  // figure.
  ui.PayBurst(panel, Placement::Centre({0, 0}, {150, 130}));
  reward.bonus = row("Bonus", "Bonus", 75);
  reward.doubleReward = row("With a video", "DoubleRewardText", 20);
  // Replaces the blank that the other figures start with, so this one shows a number before any
  // reward is known.
  reward.doubleReward->text = "0";
  // The buttons span -240 to -20 and 20 to 240, inside the panel's 640. The space beneath them is
  // left for the home button that only the level panel gets.
  reward.next =
      ui.Control(panel, "Next", Placement::Centre(kButton, {130, -100}), "Next", Look::kGo);
  reward.doubleRewardVideo = ui.Control(
      panel, "DoubleReward", Placement::Centre(kButton, {-130, -100}), "Double it", Look::kVideo);
  return reward;
}

// The coins-for-a-video offer.
void BuildWatchVideo(UiKit& ui, HudBuilder::Hud& hud) {
  // The amount is written into the message once, at build time, from the tuning constant, so text
  // and constant cannot drift apart.
  platform::GameObject& canvas = *hud.canvas;
  hud.watchVideo = ui.Panel(canvas, "WatchVideo", {620, 360}, "Free coins");
  ui.Label(*hud.watchVideo, "Message", Placement::Centre({540, 70}, {0, 50}),
           fmt::format("Watch a video for {} coins", Tuning::kCoinsForVideo))
      ->color = Look::kMuted;
  hud.watchVideoWatch = ui.Control(*hud.watchVideo, "Watch",
                                   Placement::Centre(kButton, {-125, -70}), "Watch", Look::kVideo);
  hud.watchVideoClose = ui.Control(*hud.watchVideo, "Close", Placement::Centre(kButton, {125, -70}),
                                   "Close", Look::kStop);
}

// Creates all the dialogs of a session below the canvas, not below the HUD, so they can appear
// while the HUD is hidden. Several hold children with the same names, such as Home or Message, so
// use the stored pointers and not a search by name.
void BuildPanels(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  hud.task = BuildRewardPanel(ui, canvas, "TaskComplete", "Task complete");
  hud.level = BuildRewardPanel(ui, canvas, "LevelComplete", "Ride complete");
  // Added to the finished panel: it reaches from -230 to -160, below the row of buttons that ends
  // at -135 and above the panel's edge at -270.
  hud.levelHome = ui.Control(*hud.level.panel, "Home", Placement::Centre(kButton, {0, -195}),
                             "Home", Look::kPlain);
  hud.failed = ui.Panel(canvas, "Failed", {620, 400}, "Failed");
  hud.failedRestart = ui.Control(*hud.failed, "Restart", Placement::Centre(kButton, {-125, 10}),
                                 "Restart", Look::kPlain);
  hud.failedHome =
      ui.Control(*hud.failed, "Home", Placement::Centre(kButton, {125, 10}), "Home", Look::kPlain);
  // The width of 470 matches the pair above it: buttons 220 wide at plus and minus 125 reach from
  // -235 to 235. The resume button of the pause panel uses the same measure.
  hud.failedSkipLevel =
      ui.Control(*hud.failed, "SkipLevel", Placement::Centre({470, 70}, {0, -100}),
                 "Skip with a video", Look::kVideo);
  hud.pausePanel = ui.Panel(canvas, "Pause", {560, 360}, "Paused");
  hud.pauseResume = ui.Control(*hud.pausePanel, "Resume", Placement::Centre({470, 70}, {0, 20}),
                               "Resume", Look::kGo);
  hud.pauseHome = ui.Control(*hud.pausePanel, "Home", Placement::Centre(kButton, {-125, -85}),
                             "Home", Look::kPlain);
  hud.pauseRestart = ui.Control(*hud.pausePanel, "Restart", Placement::Centre(kButton, {125, -85}),
                                "Restart", Look::kPlain);
  // This panel lets the player drive on without filling up, whereas the one for an empty tank
  // offers just a video or giving up.
  hud.refill = ui.Panel(canvas, "FuelRefill", {620, 420}, "Refuel");
  ui.Label(*hud.refill, "Message", Placement::Centre({540, 70}, {0, 75}),
           "Fill the tank to keep driving")
      ->color = Look::kMuted;
  hud.refillCoins = ui.Control(*hud.refill, "RefillCoins", Placement::Centre(kButton, {-125, -20}),
                               "Pay coins", Look::kGo);
  hud.refillVideo = ui.Control(*hud.refill, "RefillVideo", Placement::Centre(kButton, {125, -20}),
                               "Watch a video", Look::kVideo);
  hud.refillDriveOn = ui.Control(*hud.refill, "DriveOn", Placement::Centre(kButton, {0, -120}),
                                 "Drive on", Look::kPlain);
  hud.emptyTank = ui.Panel(canvas, "FuelEmpty", {620, 360}, "Out of fuel");
  ui.Label(*hud.emptyTank, "Message", Placement::Centre({540, 70}, {0, 50}),
           "Watch a video to fill the tank")
      ->color = Look::kMuted;
  hud.emptyTankVideo = ui.Control(*hud.emptyTank, "Video", Placement::Centre(kButton, {-125, -70}),
                                  "Watch a video", Look::kVideo);
  hud.emptyTankFail = ui.Control(*hud.emptyTank, "Fail", Placement::Centre(kButton, {125, -70}),
                                 "Give up", Look::kStop);
  BuildWatchVideo(ui, hud);
  hud.revive = ui.Panel(canvas, "ReviveTimer", {620, 340}, "Out of time");
  ui.Label(*hud.revive, "Message", Placement::Centre({540, 70}, {0, 40}), "Watch a video to go on")
      ->color = Look::kMuted;
  hud.reviveVideo = ui.Control(*hud.revive, "Revive", Placement::Centre(kButton, {0, -70}),
                               "Revive", Look::kVideo);
  // The toast has no button; the component added next is what takes it away again, with its
  // default delay as none is set here.
  hud.crashToast = ui.Toast(canvas, "CrashToast", "Crashed! Coins lost", Look::kStop);
  hud.crashToast->AddComponent<HideAfter>();
}

void BuildLoading(UiKit& ui, HudBuilder::Hud& hud) {
  platform::GameObject& canvas = *hud.canvas;
  // Two covers with their own bars: this one has a percentage and a full background, while the one
  // for getting ready only shades what is behind it.
  hud.loading = ui.Screen(canvas, "Loading", Look::kScreen);
  hud.loadingBar = ui.LoadingBar(*hud.loading, "Loading");
  hud.loadingPercent =
      ui.Label(*hud.loading, "Percent", Placement::Centre({200, 50}, {0, -250}), "0%");
  hud.preparing = ui.Screen(canvas, "Preparing", Look::kShade);
  hud.preparingBar = ui.LoadingBar(*hud.preparing, "Getting ready");
  // The fade covers everything and lets clicks through, as the screen only darkens.
  platform::Image* fade =
      ui.Picture(canvas, "Fade", Placement::FullScreen(), nullptr, {0, 0, 0, 1});
  // The picture is fully black from the start, so it has to be off until a fade begins; left on,
  // it would hide the whole scene.
  fade->gameObject().SetActive(false);
  hud.fade = fade;
}

}  // namespace

// The canvas object is named after the scene. The struct is returned by value but holds plain
// pointers into the scene, so it is of use only as long as those objects exist.
HudBuilder::Hud HudBuilder::Build(platform::Scene& scene, std::string_view sceneName) {
  UiKit ui(scene);
  Hud hud;
  hud.canvas = scene.CreateObject(std::string(sceneName));
  hud.canvas->AddComponent<platform::Canvas>();
  // Must be set before the next call, as every part of the driving HUD is created below it.
  hud.driving = ui.Object(*hud.canvas, "HUD", Placement::FullScreen(), false);
  BuildDrivingHud(ui, hud);
  // A sibling of the HUD and not its child, so the controls for walking can be visible while those
  // for driving are hidden. The camera's drag area is put under this object later.
  hud.driverControls = ui.Object(*hud.canvas, "DriverControls", Placement::FullScreen());
  hud.joystick = ui.Pad(*hud.driverControls, "Joystick",
                        Placement::Corner({0, 0}, {220, 220}, {160, 160}), Look::kCircle);
  ui.Picture(hud.joystick->gameObject(), "Centre", Placement::Centre({80, 80}), Look::kCircle,
             Look::kControlMark);
  BuildPanels(ui, hud);
  BuildLoading(ui, hud);
  return hud;
}

// Needs `hud.driving` to be set by the caller and fills only the coin and ride labels.
void HudBuilder::CoinsAndRides(UiKit& ui, Hud& hud) {
  BuildCoinsAndRides(ui, hud);
}

// Also works below `hud.driving`, and sets the pads' parent, both steering pads and both pedals.
void HudBuilder::DrivingControls(UiKit& ui, Hud& hud) {
  BuildDrivingControls(ui, hud);
}

// Takes the canvas directly and touches no Hud, so a scene can make as many reward panels as it
// has names for.
HudBuilder::RewardPanel HudBuilder::Rewards(UiKit& ui, platform::GameObject& canvas,
                                            std::string name, std::string title) {
  return BuildRewardPanel(ui, canvas, std::move(name), std::move(title));
}

// Needs `hud.canvas`, not `hud.driving`, and sets the offer's panel and its two buttons.
void HudBuilder::WatchVideo(UiKit& ui, Hud& hud) {
  BuildWatchVideo(ui, hud);
}

// Needs `hud.canvas` as well. Call it after the other parts of the canvas, since the fade it
// creates has to cover them.
void HudBuilder::Loading(UiKit& ui, Hud& hud) {
  BuildLoading(ui, hud);
}

}  // namespace busline
