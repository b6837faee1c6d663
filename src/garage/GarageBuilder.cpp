/*
 * Builds the garage's controls in code and connects them to the controller in two steps. Build
 * creates the canvas and its panels and stores the parts that change at run time in the screen's
 * references; the garage must receive those references before its methods can show anything
 * through them. Wire then ties button paths to garage calls, so an object's name and parent are
 * part of the contract between the two. Texts and bars start with placeholder values, which the
 * garage replaces when it shows a bus.
 */
#include "garage/GarageBuilder.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "garage/Garage.h"
#include "garage/UIDrage.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "platform/ui/Image.h"
#include "state/BusUpgrades.h"
#include "state/SceneTable.h"
#include "state/Tuning.h"
#include "uikit/Layout.h"
#include "uikit/SceneRefs.h"
#include "uikit/ScreenCanvas.h"

namespace busline {

namespace {

using platform::GameObject;

constexpr glm::vec4 kInvisible{0.0f, 0.0f, 0.0f, 0.0f};
// Mostly transparent, so the preview reads as a hint beside the opaque value bar.
constexpr glm::vec4 kPreview{1.0f, 0.80f, 0.22f, 0.35f};
constexpr glm::vec4 kValue{0.32f, 0.84f, 0.40f, 1.0f};
constexpr glm::vec4 kBadge{0.08f, 0.30f, 0.16f, 1.0f};
const glm::vec2 kCard{450.0f, 500.0f};
// Five rows of 78 take 390 of the card's 500 units. Centred at -16 they run from 179 down to -211,
// leaving 71 units above for the title and 39 below.
constexpr float kRowHeight = 78.0f;
constexpr int kSpecs = 5;
constexpr float kSpecsCentre = -16.0f;  // of the column of rows, under the card's title
const glm::vec2 kBar{250.0f, 16.0f};

// A filled image over the bar's rectangle, empty at first.
platform::Image* Fill(UiKit& ui, GameObject& row, const char* name, glm::vec2 at, glm::vec4 color) {
  platform::Image* fill = ui.Picture(row, name, Placement::Centre(kBar, at), Look::kPill, color);
  // The fill amount cuts the picture only in the Filled type; the garage later moves that amount
  // between 0 and 1.
  fill->type = platform::ImageType::Filled;
  fill->SetFillAmount(0.0f);
  return fill;
}

// One specification's row: its name, the steps bought, the bar with the next step's preview
// behind it, and (when it can be upgraded) the button with the next step's price on its badge.
struct Row {
  platform::Image* fill = nullptr;
  platform::Image* next = nullptr;
  // These three stay null in a row built without an upgrade, such as durability's; only the two
  // bars are set there.
  platform::Text* steps = nullptr;
  platform::Text* price = nullptr;
  platform::Button* button = nullptr;
};

Row SpecRow(UiKit& ui, GameObject& card, const std::string& name, const std::string& caption,
            const Placement& slot, bool upgradable) {
  Row row;
  // The button hangs from the card and not from the row's object, so it needs the row's height
  // added to its own position.
  const float y = slot.position.y;
  GameObject& line = *ui.Object(card, name + "Row", slot);
  ui.Label(line, "Name", Placement::Centre({200, 34}, {-105, 16}), caption, 26,
           platform::TextAnchor::MiddleLeft);
  // At -70 the 250-wide bar spans -195 to 55, which keeps it clear of the 120-wide button centred
  // at 150, whose left edge is at 90.
  const glm::vec2 bar{-70, -16};
  // Eight units larger than the bar both ways, so a rim of four shows all round it.
  ui.Picture(line, "Track", Placement::Centre(kBar + glm::vec2(8), bar), Look::kPill, Look::kTrack);
  // Created before the value bar so that it lies behind it: with a value of 0.5 and a preview of
  // 0.6, only the stretch between them shows in the preview colour.
  row.next = Fill(ui, line, "Next", bar, kPreview);
  row.fill = Fill(ui, line, "Value", bar, kValue);
  if (!upgradable) {
    return row;
  }
  row.steps = ui.Label(line, "Steps", Placement::Centre({100, 34}, {30, 16}), Garage::StepsShown(0),
                       24, platform::TextAnchor::MiddleRight);
  row.steps->color = Look::kMuted;
  // The caption shows once the price badge over it goes, at the last step.
  row.button = ui.Control(card, name, Placement::Centre({120, 58}, {150, y}), platform::Tr("MAX"),
                          Look::kGo);
  GameObject& badge = ui.Chip(row.button->gameObject(), "Price", Placement::FullScreen());
  badge.GetComponent<platform::Image>()->color = kBadge;  // opaque: it hides the caption
  ui.CoinIcon(badge);
  // The label must stay a direct child of the badge: the garage finds the badge as the price's
  // parent when it hides it at the last step. The first text is the price of step one, 100.
  row.price = ui.Label(badge, "Coins", Placement::Corner({1, 0.5f}, {70, 40}, {-44, 0}),
                       platform::Number::Whole(Garage::StepPrice(0)), 24,
                       platform::TextAnchor::MiddleRight);
  row.price->color = Look::kGold;
  return row;
}

void BuildUpgrades(UiKit& ui, GameObject& canvas, GarageScene& refs) {
  GameObject& card = ui.Picture(canvas, "Upgrades", Placement::Corner({0, 0.5f}, kCard, {255, 20}),
                                Look::kCard, Look::kCardColor)
                         ->gameObject();
  ui.Label(card, "Title", Placement::Corner({0.5f, 1}, {kCard.x - 40, 60}, {0, -40}),
           platform::Tr("Upgrades"), Look::kTitleSize - 8);
  const std::vector<Placement> rows =
      Layout::Column({kCard.x, kRowHeight}, kSpecs, {0, kSpecsCentre}, 0.0f);
  // The names given here become button paths, while the captions are translated; a change of
  // language leaves the wiring alone.
  const Row speed = SpecRow(ui, card, "Speed", platform::Tr("Speed"), rows[0], true);
  const Row handling = SpecRow(ui, card, "Handling", platform::Tr("Handling"), rows[1], true);
  const Row brakes = SpecRow(ui, card, "Brakes", platform::Tr("Brakes"), rows[2], true);
  const Row grip = SpecRow(ui, card, "RoadGrip", platform::Tr("Road grip"), rows[3], true);
  const Row durability =
      SpecRow(ui, card, "Durability", platform::Tr("Durability"), rows[4], false);
  // Each row's parts go to the fields of the same specification. A crossed pair would still
  // compile, as the fields share types, but one bar would then show another's value. Durability
  // hands over its two bars alone.
  refs.speedFill = speed.fill;
  refs.handleFill = handling.fill;
  refs.breakFill = brakes.fill;
  refs.gripFill = grip.fill;
  refs.durabiltyFill = durability.fill;
  refs.speedNextFill = speed.next;
  refs.handleNextFill = handling.next;
  refs.breakNextFill = brakes.next;
  refs.gripNextFill = grip.next;
  refs.durabiltyNextFill = durability.next;
  refs.speedUpgradeText = speed.steps;
  refs.handlingUpgradeText = handling.steps;
  refs.brakeUpgradeText = brakes.steps;
  refs.gripUpgradeText = grip.steps;
  refs.speedUpgradePrice = speed.price;
  refs.handlingUpgradePrice = handling.price;
  refs.brakeUpgradePrice = brakes.price;
  refs.gripUpgradePrice = grip.price;
  refs.speedUpgradeButton = speed.button;
  refs.handlingUpgradeButton = handling.button;
  refs.brakeUpgradeButton = brakes.button;
  refs.gripUpgradeButton = grip.button;
}

// The offer of a bus the player does not own: its price with buy, and the videos that unlock it.
void BuildUnlock(UiKit& ui, GameObject& canvas, GarageBuilder::Screen& screen) {
  GameObject& panel =
      ui.Picture(canvas, "Unlock", Placement::Corner({1, 0}, {600, 110}, {-320, 80}), Look::kCard,
                 Look::kCardColor)
          ->gameObject();
  // Hidden until Garage::Vehicle meets a locked bus; the same method hides it again for an owned
  // one.
  panel.SetActive(false);
  screen.refs.unlockPanelForVideos = &panel;
  GameObject& chip = ui.Chip(panel, "PriceChip", Placement::Centre({170, 58}, {-200, 0}));
  ui.CoinIcon(chip);
  screen.refs.priceText =
      ui.Label(chip, "Price", Placement::Corner({1, 0.5f}, {110, 46}, {-64, 0}),
               platform::Number::Whole(0), Look::kHudSize, platform::TextAnchor::MiddleRight);
  screen.refs.priceText->color = Look::kGold;
  ui.Control(panel, "Buy", Placement::Centre({150, 70}, {-25, 0}), platform::Tr("Buy"), Look::kGo);
  // The button gets an empty caption because two labels of its own, the words and the count below
  // them, take its place.
  GameObject& videos =
      ui.Control(panel, "Videos", Placement::Centre({200, 70}, {175, 0}), "", Look::kVideo)
          ->gameObject();
  ui.Label(videos, "Caption", Placement::Centre({190, 30}, {0, 14}), platform::Tr("Watch videos"),
           22);
  // "0 / 0" only holds the place; UpgradeVehicleSpecs writes the shown bus's stored count and its
  // target.
  screen.refs.unlockVideoCountText = ui.Label(
      videos, "Count", Placement::Centre({190, 30}, {0, -16}), Garage::VideosShown(0, 0), 24);
}

void BuildBars(UiKit& ui, GameObject& canvas, GarageBuilder::Screen& screen) {
  // A container with no picture of its own; it puts the free-coins button at the path
  // "TopBar/FreeCoins".
  GameObject& bar = *ui.Object(canvas, "TopBar", Placement::FullScreen());
  screen.refs.currency = ui.CoinBalance(bar);
  ui.Control(bar, "FreeCoins", Placement::Corner({1, 1}, {60, 60}, {-46, -48}), "+", Look::kVideo,
             Look::kCircle);
  screen.refs.busName = ui.Label(
      bar, "BusName", Placement::Corner({0.5f, 1}, {300, 70}, {170, -52}), "", Look::kTitleSize);
  // Clear of the coin balance to its right, however long the name is in the language shown.
  screen.refs.busName->bestFit = true;
  ui.Label(bar, "Hint", Placement::Corner({0.5f, 1}, {520, 34}, {230, -100}),
           platform::Tr("Drag to turn the bus"), 22)
      ->color = Look::kMuted;
}

}  // namespace

// The order of creation is the order of layers: the drag panel comes first, the controls over it,
// then the coin offer, and the loading screen last.
GarageBuilder::Screen GarageBuilder::Build(platform::Scene& scene) {
  UiKit ui(scene);
  Screen screen;
  screen.canvas = &ScreenCanvas::Build(scene, ui, SceneTable::Name(SceneKind::kGarage), false);
  GameObject& canvas = *screen.canvas;
  // Under every control, so that a drag anywhere else turns the bus.
  GameObject& showroom = *ui.Object(canvas, "Showroom", Placement::FullScreen());
  showroom.AddComponent<platform::Image>()->color = kInvisible;
  // The panel has no object to turn yet; Garage::Vehicle points it at the shown bus's entry in
  // targetObject.
  screen.refs.uIDrage = showroom.AddComponent<UIDrage>();
  BuildBars(ui, canvas, screen);
  BuildUpgrades(ui, canvas, screen.refs);
  GameObject& prev = ui.Control(canvas, "Prev", Placement::Corner({0, 0.5f}, {80, 96}, {540, 20}),
                                "", Look::kPlain, Look::kLeft)
                         ->gameObject();
  screen.refs.prev = &prev;
  screen.refs.next = &ui.Control(canvas, "Next", Placement::Corner({1, 0.5f}, {80, 96}, {-60, 20}),
                                 "", Look::kPlain, Look::kRight)
                          ->gameObject();
  prev.SetActive(false);  // the showroom starts at its first bus
  ui.Control(canvas, "Back", Placement::Corner({0, 0}, {200, 64}, {130, 62}), platform::Tr("Back"),
             Look::kPlain);
  screen.refs.play = ui.Control(canvas, "Play", Placement::Corner({1, 0}, {280, 90}, {-170, 80}),
                                platform::Tr("Play"), Look::kGo);
  BuildUnlock(ui, canvas, screen);
  screen.refs.watchVideoPanel = &ui.Offer(
      canvas, "WatchVideoPanel", platform::Tr("Not enough coins"),
      platform::TrF("Watch a video for {} coins", platform::Number::Whole(Tuning::kCoinsForVideo)),
      platform::Tr("Watch"), Look::kVideo, platform::Tr("Close"));
  // Made after everything else so that it covers the controls once LoadAsync activates it.
  GameObject& loading = *ui.Screen(canvas, "Loading", Look::kScreen);
  screen.refs.loading = &loading;
  screen.refs.loadingBar = ui.LoadingBar(loading, platform::Tr("Loading"));
  screen.refs.loadingPer = ui.Label(loading, "Percent", Placement::Centre({200, 50}, {0, -250}),
                                    platform::Number::Percent(0));
  return screen;
}

void GarageBuilder::Wire(const Screen& screen, Garage& garage) {
  // Makes a handler that owns its copy of the name, since it is called long after Wire has
  // returned. The name must match an entry of the upgrade table apart from letter case; one that
  // matches none buys nothing.
  const auto upgrade = [](std::string spec) {
    return [spec = std::move(spec)](Garage& g) { g.UpgradeSpec(spec); };
  };
  // Paths are relative to the canvas and must follow the names and parents given in Build, so a
  // control renamed there has to be renamed here too.
  SceneRefs::Wire<Garage>(
      *screen.canvas, &garage,
      {
          {"TopBar/FreeCoins",
           [](Garage& g) {
             g.ClickSound();
             SceneRefs::SetActive(g.watchVideoPanel, true);
           }},
          {"Upgrades/Speed", upgrade("speed")},
          {"Upgrades/Handling", upgrade("handling")},
          {"Upgrades/Brakes", upgrade("breaks")},
          {"Upgrades/RoadGrip", upgrade("roadgrip")},
          {"Prev", [](Garage& g) { g.PreVehicle(); }},
          {"Next", [](Garage& g) { g.NextVehicle(); }},
          {"Back",
           [](Garage& g) {
             // Back makes no click sound itself, so it is added here; play, buy, the unlock videos
             // and the upgrades click inside their own methods.
             g.ClickSound();
             g.Back();
           }},
          {"Play", [](Garage& g) { g.OnVehicleSelect(); }},
          {"Unlock/Buy", [](Garage& g) { g.BuyVehicle(); }},
          {"Unlock/Videos", [](Garage& g) { g.RewardedToUnlockCars(); }},
          {"WatchVideoPanel/Yes", [](Garage& g) { g.RewardedAdForCoins("_Selection_Coins"); }},
          {"WatchVideoPanel/No",
           [](Garage& g) {
             g.ClickSound();
             SceneRefs::SetActive(g.watchVideoPanel, false);
           }},
      });
}

}  // namespace busline
