/*
 * Builds the menu scene's panels, dialogs and loading bars in code and connects their buttons to a
 * Main. The build functions hang everything under one canvas and note the parts the controller
 * changes later in the refs of the Menu being built. Wire then finds the buttons by path, such as
 * "modesMenu/Back", so the object names given while building and the paths in its table must stay
 * the same. The canvas comes from the constructor, and the screens, levels and overlays must all
 * be built before Wire runs. Wire connects buttons only; the controller gets its own copy of the
 * refs through Main::Wire.
 */
#include "menu/MenuBuilder.h"

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "ads/RewardedAdAdapter.h"
#include "menu/ControlsPageBuilder.h"
#include "menu/Main.h"
#include "platform/core/GraphicsQuality.h"
#include "platform/storage/AssetPaths.h"
#include "platform/text/Languages.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "state/SceneTable.h"
#include "state/Tuning.h"
#include "uikit/Backdrop.h"
#include "uikit/Layout.h"
#include "uikit/SceneRefs.h"
#include "uikit/ScreenCanvas.h"
#include "uikit/Sparkle.h"

namespace busline {

namespace {

using platform::GameObject;
using platform::Tr;
using platform::TrF;

// Four mode cards with three gaps take 4 * 250 + 3 * 25 = 1075 across. The level view, 1240 wide,
// has room for five whole level cards: 5 * 200 + 4 * 24 = 1096.
const glm::vec2 kModeCard{250.0f, 320.0f};
constexpr float kModeGap = 25.0f;
const glm::vec2 kTimeOfDayCard{440.0f, 340.0f};
constexpr float kTimeOfDayGap = 60.0f;
const glm::vec2 kLevelCard{200.0f, 250.0f};
constexpr float kLevelGap = 24.0f;
constexpr float kLevelViewWidth = 1240.0f;
constexpr float kLevelViewHeight = 330.0f;
constexpr int kSparkleDots = 12;
constexpr float kBottomRow = 110.0f;  // above the banner the menu shows

// Opaque, so that nothing of the locked card beneath shows through; the cover names the mode.
constexpr glm::vec4 kCover{0.07f, 0.08f, 0.12f, 1.0f};
constexpr glm::vec4 kBadge{0.90f, 0.20f, 0.22f, 1.0f};
constexpr glm::vec4 kLockedLevel{0.19f, 0.22f, 0.29f, 1.0f};
constexpr glm::vec4 kOpenLevel{0.22f, 0.64f, 0.38f, 1.0f};
constexpr glm::vec4 kDaySky{0.40f, 0.68f, 0.92f, 1.0f};
constexpr glm::vec4 kNightSky{0.08f, 0.10f, 0.26f, 1.0f};
constexpr glm::vec4 kInvisible{0.0f, 0.0f, 0.0f, 0.0f};
// The graphics presets' buttons, as GraphicsQuality::kPresets lists them.
constexpr const char* kPresetNames[] = {"Low", "Medium", "High"};
// TrNoop only marks the captions for translation, and Tr looks them up when the row is built. The
// names above stay untranslated, because they are object names that Wire puts into its paths.
constexpr const char* kPresetCaptions[] = {platform::TrNoop("Low"), platform::TrNoop("Medium"),
                                           platform::TrNoop("High")};
// This checks the names only. GraphicsRow takes its number of buttons from the captions and
// indexes the names with it, so the two tables must be kept the same length by hand.
static_assert(std::size(kPresetNames) == platform::GraphicsQuality::kPresets.size());

// The sprite is shared, as the same picture is held by the refs and by each switch that shows it.
platform::SpritePtr Picture(const char* name, const char* file) {
  return std::make_shared<const platform::Sprite>(
      platform::Sprite{name, platform::AssetPaths::Resolve("ui").append(file).string(),
                       platform::SpriteShape::RoundedRectangle, 1000.0f});
}

platform::Text* Title(UiKit& ui, GameObject& panel, std::string text) {
  return ui.Label(panel, "Title", Placement::Corner({0.5f, 1}, {900, 80}, {0, -110}),
                  std::move(text), Look::kTitleSize);
}

// Wire looks for a child called "Back" in each panel that calls this, so the name must not change.
platform::Button* BackButton(UiKit& ui, GameObject& panel) {
  return ui.Control(panel, "Back", Placement::Corner({0, 0}, {200, 64}, {140, kBottomRow}),
                    Tr("Back"), Look::kPlain);
}

// A padlock: its shackle and body.
void Padlock(UiKit& ui, GameObject& parent, glm::vec2 at) {
  // The shackle is a ring made of two circles: the inner one, in the cover's colour, leaves a rim
  // of (56 - 34) / 2 = 11. It therefore looks right only on a kCover background. The body comes
  // last and hides the ring's lower half, leaving 25 of it in sight above.
  ui.Picture(parent, "Shackle", Placement::Centre({56, 56}, at + glm::vec2(0, 26)), Look::kCircle,
             Look::kMuted);
  ui.Picture(parent, "Hole", Placement::Centre({34, 34}, at + glm::vec2(0, 26)), Look::kCircle,
             kCover);
  ui.Picture(parent, "Body", Placement::Centre({76, 58}, at),
             Look::Shape(platform::SpriteShape::RoundedRectangle, 10.0f), Look::kGold);
}

// What a cover over a card shows: the padlock over the card's picture and, on an opaque band over
// the card's name, the mode it locks and what unlocks it.
void CoverFace(UiKit& ui, GameObject& cover, glm::vec2 size, std::string mode, std::string hint) {
  // On a mode card, 320 high, this puts the padlock at 320 / 2 - 100 = 60 above the centre. The
  // band's centre lies at half its height of 165, so it sits flush with the lower edge and leaves
  // 155 above it for the padlock.
  Padlock(ui, cover, {0, size.y / 2 - 100});
  GameObject& band =
      ui.Picture(cover, "Band", Placement::Corner({0.5f, 0}, {size.x, 165}, {0, 82.5f}),
                 Look::kCard, Look::kCardColor)
          ->gameObject();
  ui.Label(band, "Locked", Placement::Corner({0.5f, 1}, {size.x - 20, 44}, {0, -30}),
           std::move(mode), 30);
  ui.Label(band, "Hint", Placement::Corner({0.5f, 0}, {size.x - 20, 60}, {0, 40}), std::move(hint),
           24)
      ->color = Look::kMuted;
}

// A cover over a card: it takes the taps meant for the card below, and says what unlocks it.
GameObject* Cover(UiKit& ui, GameObject& panel, std::string name, const Placement& placement,
                  std::string mode, std::string hint) {
  // The cover is a tile, a button in its own right, so Wire can give it a handler of its own.
  GameObject& cover = ui.Tile(panel, std::move(name), placement, kCover)->gameObject();
  CoverFace(ui, cover, placement.size, std::move(mode), std::move(hint));
  return &cover;
}

GameObject* SparkleRound(UiKit& ui, GameObject& panel, std::string name, glm::vec2 at) {
  // Larger than the card by 26 in each direction, so a rim of 13 reaches out on every side.
  GameObject* effect =
      ui.Object(panel, std::move(name), Placement::Centre(kModeCard + glm::vec2(26), at), false);
  // The dots are all created on one spot, the effect's centre; any movement is left to the Sparkle
  // component added after them.
  for (int i = 0; i < kSparkleDots; ++i) {
    ui.Picture(*effect, "Dot", Placement::Centre({16, 16}), Look::kCircle, Look::kGold);
  }
  effect->AddComponent<Sparkle>();
  return effect;
}

// The art at the top of a mode's card.
void ModeArt(UiKit& ui, GameObject& card, int mode) {
  GameObject& art = ui.Picture(card, "Art", Placement::Corner({0.5f, 1}, {240, 150}, {0, -90}),
                               Look::kRounded, Look::kTrack)
                        ->gameObject();
  // These are the mode numbers handed to SetModeNumber: 0 career, 1 open world, 2 parking, and 3,
  // the free mode, which falls to the default.
  switch (mode) {
    case 0:  // a stopwatch: career levels run against the clock
      ui.Picture(art, "Dial", Placement::Centre({110, 110}), Look::kCircle, Look::kGold);
      ui.Picture(art, "Face", Placement::Centre({88, 88}), Look::kCircle, Look::kInk);
      // Each hand is shifted so that it starts just behind the dial's centre: the upright one runs
      // from -3 to 35, the level one from -3 to 27.
      ui.Picture(art, "Hand", Placement::Centre({8, 38}, {0, 16}), nullptr, Look::kTrack);
      ui.Picture(art, "Hand", Placement::Centre({30, 8}, {12, 0}), nullptr, Look::kStop);
      break;
    case 1:  // the town by day
      ui.Picture(art, "Sun", Placement::Centre({60, 60}, {62, 30}), Look::kCircle, Look::kGold);
      // Each tower is its x, its width and its height. Half the height plus 10 puts the base 10
      // above the picture's lower edge whatever the height: a tower of 70 has its centre at 45.
      // The sun is made first, so the last tower stands partly in front of it.
      for (const glm::vec3 tower : {glm::vec3(-80, 40, 70), glm::vec3(-36, 36, 100),
                                    glm::vec3(8, 44, 56), glm::vec3(58, 34, 84)}) {
        ui.Picture(art, "Tower",
                   Placement::Corner({0.5f, 0}, {tower.y, tower.z}, {tower.x, tower.z / 2 + 10}),
                   nullptr, kDaySky);
      }
      break;
    case 2:  // a parking sign
      ui.Picture(art, "Sign", Placement::Centre({100, 100}), Look::kRounded, Look::kPlain);
      // Translators: the letter on a parking sign.
      ui.Label(art, "P", Placement::Centre({100, 100}), Tr("P"), 80)->bestFit = true;
      break;
    default:  // a bus on an open road
      ui.Picture(art, "Road", Placement::Corner({0, 0}, {240, 24}, {120, 22}), nullptr,
                 Look::kChip);
      Backdrop::Bus(ui, art, Placement::Centre({180, 66}, {0, 10}));
      break;
  }
}

// `lockHint` says on the cover what unlocks the mode (the wiring table says it again when the
// cover is tapped); the career, open from the start, has none.
MenuBuilder::ModeCard BuildModeCard(UiKit& ui, GameObject& panel, std::string name, int mode,
                                    std::string caption, std::string blurb, glm::vec2 at,
                                    std::string lockHint = {}) {
  MenuBuilder::ModeCard card;
  // Made before the card, so that the card covers the effect's middle and only its rim shows.
  card.effect = SparkleRound(ui, panel, name + "Effect", at);
  card.button = ui.Tile(panel, name, Placement::Centre(kModeCard, at), Look::kCardColor);
  GameObject& tile = card.button->gameObject();
  ModeArt(ui, tile, mode);
  // The caption is copied here, not moved, because the cover below needs it again; the blurb is
  // used once and can be moved.
  ui.Label(tile, "Name", Placement::Centre({240, 48}, {0, -28}), caption, 32);
  ui.Label(tile, "Blurb", Placement::Centre({226, 64}, {0, -82}), std::move(blurb), 24)->color =
      Look::kMuted;
  card.marker = &ui.Picture(tile, "Current", Placement::Corner({0.5f, 0}, {170, 34}, {0, 8}),
                            Look::kPill, Look::kGold)
                     ->gameObject();
  ui.Label(*card.marker, "Label", Placement::FullScreen(), Tr("Current"), 20)->color = Look::kTrack;
  // The marker and the badge start hidden, and the controller turns them on through the refs.
  card.marker->SetActive(false);
  card.badge =
      &ui.Picture(tile, "New", Placement::Corner({1, 1}, {86, 40}, {-18, -4}), Look::kPill, kBadge)
           ->gameObject();
  ui.Label(*card.badge, "Label", Placement::FullScreen(), Tr("NEW"), 22);
  card.badge->SetActive(false);
  if (!lockHint.empty()) {
    // The cover is a sibling of the card in the same place, not its child. Hiding it uncovers the
    // card and leaves the card itself untouched, and its path is the card's with "Lock" added, as
    // in "modesMenu/ParkingLock".
    card.lock = Cover(ui, panel, name + "Lock", Placement::Centre(kModeCard, at), caption,
                      std::move(lockHint));
  }
  return card;
}

void BuildMainPanel(UiKit& ui, GameObject& canvas, MenuBuilder::Menu& menu) {
  GameObject& panel = *ui.Object(canvas, "mainMenu", Placement::FullScreen());
  menu.refs.mainMenu = &panel;
  Backdrop::ParkedBus(ui, panel);
  Backdrop::Logo(ui, panel, Placement::Corner({0.5f, 1}, {900, 190}, {0, -150}));
  platform::Button* play =
      ui.Control(panel, "Play", Placement::Centre({380, 100}, {0, 10}), Tr("Play"), Look::kGo);
  // The caption is the button's child, and Control must have made one, as the result is used
  // unchecked.
  play->gameObject().GetComponentInChildren<platform::Text>()->fontSize = Look::kTitleSize;
  ui.Control(panel, "Settings", Placement::Centre({380, 72}, {0, -92}), Tr("Settings"),
             Look::kPlain);
  ui.Control(panel, "Exit", Placement::Centre({380, 72}, {0, -178}), Tr("Exit"), Look::kStop);
  // The three links step by 240, which is their width of 220 and a gap of 20; the first begins 150
  // - 110 = 40 from the left edge.
  const auto link = [&](std::string name, std::string caption, float x) {
    return ui.Control(panel, std::move(name), Placement::Corner({0, 0}, {220, 60}, {x, kBottomRow}),
                      std::move(caption), Look::kRound);
  };
  link("MoreGames", Tr("More games"), 150);
  link("RateUs", Tr("Rate us"), 390);
  link("Privacy", Tr("Privacy"), 630);
}

void BuildModesPanel(UiKit& ui, GameObject& canvas, MenuBuilder::Menu& menu) {
  GameObject& panel = *ui.Object(canvas, "modesMenu", Placement::FullScreen(), false);
  menu.refs.modesMenu = &panel;
  Title(ui, panel, Tr("Choose a mode"));
  // The cards stand in the order they unlock, as each locked mode's hint asks for something done
  // in the mode to its left. Their mode numbers, 0, 2, 1 and 3, follow another order.
  const std::vector<Placement> cards = Layout::Row(kModeCard, 4, {0, 0}, kModeGap);
  const auto slot = [&cards](std::size_t index) { return cards[index].position; };
  const MenuBuilder::ModeCard career =
      BuildModeCard(ui, panel, "Career", 0, Tr("Career"), Tr("Levels on the clock"), slot(0));
  career.button->focusFirst = true;  // open from the start, where the locked modes are not
  const MenuBuilder::ModeCard parking =
      BuildModeCard(ui, panel, "Parking", 2, Tr("Parking"), Tr("Park in the yard's bay"), slot(1),
                    Tr("Finish career level 1"));
  const MenuBuilder::ModeCard openWorld =
      BuildModeCard(ui, panel, "OpenWorld", 1, Tr("Open world"), Tr("The town by day or night"),
                    slot(2), Tr("Park one bus"));
  const MenuBuilder::ModeCard freeMode =
      BuildModeCard(ui, panel, "FreeMode", 3, Tr("Free mode"), Tr("Ride after ride"), slot(3),
                    Tr("Complete one ride"));
  BackButton(ui, panel);
  MainScene& refs = menu.refs;
  // Indexed by mode number, not by place in the row, so the open world's marker comes before
  // parking's.
  refs.currentModeSprites = {career.marker, openWorld.marker, parking.marker, freeMode.marker};
  refs.parkingLockPanel = parking.lock;
  refs.parkingUnlockParticle = parking.effect;
  refs.parkingNewIcon = parking.badge;
  refs.openWorldLockPanel = openWorld.lock;
  refs.openWorldUnlockParticle = openWorld.effect;
  refs.openWorldNewIcon = openWorld.badge;
  refs.freeModeLockPanel = freeMode.lock;
  refs.freeModeUnlockParticle = freeMode.effect;
  refs.freeModeNewIcon = freeMode.badge;
}

platform::Button* TimeOfDayCard(UiKit& ui, GameObject& panel, std::string name, std::string caption,
                                glm::vec4 sky, bool night, const Placement& placement) {
  platform::Button* card = ui.Tile(panel, std::move(name), placement, Look::kCardColor);
  GameObject& tile = card->gameObject();
  // The sky takes the upper part of the card and leaves room below for the name.
  GameObject& art = ui.Picture(tile, "Sky", Placement::Corner({0.5f, 1}, {400, 190}, {0, -115}),
                               Look::kRounded, sky)
                        ->gameObject();
  // The flag chooses only the disc's name and colour; the sky's colour comes from the caller.
  ui.Picture(art, night ? "Moon" : "Sun", Placement::Centre({70, 70}, {110, 40}), Look::kCircle,
             night ? glm::vec4(0.96f, 0.93f, 0.80f, 1.0f) : Look::kGold);
  Backdrop::Bus(ui, art, Placement::Centre({220, 76}, {-50, -40}));
  ui.Label(tile, "Name", Placement::Centre({400, 56}, {0, -80}), std::move(caption), 36);
  return card;
}

void BuildDayNightPanel(UiKit& ui, GameObject& canvas, MenuBuilder::Menu& menu) {
  GameObject& panel = *ui.Object(canvas, "dayNightPanel", Placement::FullScreen(), false);
  menu.refs.dayNightPanel = &panel;
  Title(ui, panel, Tr("Open world"));
  // The second slot is used twice, for the night's card and for the lock that is made after it and
  // so lies over it.
  const std::vector<Placement> cards = Layout::Row(kTimeOfDayCard, 2, {0, -5}, kTimeOfDayGap);
  TimeOfDayCard(ui, panel, "Day", Tr("By day"), kDaySky, false, cards[0]);
  TimeOfDayCard(ui, panel, "Night", Tr("By night"), kNightSky, true, cards[1]);
  // The night's lock is a button of its own: it offers the way to unlock it.
  GameObject& lock = ui.Tile(panel, "NightLock", cards[1], kCover)->gameObject();
  // Both limits come from Main's constants, so the hint, now two videos or ten rides, follows a
  // change made there.
  CoverFace(ui, lock, kTimeOfDayCard, Tr("By night"),
            TrF("{} videos or {} rides", platform::Number::Whole(Main::kNightUnlockVideos),
                platform::Number::Whole(Main::kNightUnlockRides)));
  // Starts as "0/2"; the reference is kept so that the controller can write the real count.
  menu.refs.unlockVideoCount =
      ui.Label(lock, "VideoCount", Placement::Corner({1, 0}, {120, 44}, {-70, 100}),
               fmt::format("0/{}", Main::kNightUnlockVideos), 30);
  menu.refs.unlockVideoCount->color = Look::kVideo;
  menu.refs.nightModeLockBtn = &lock;
  BackButton(ui, panel);
}

// Each call adds exactly one entry to each of the five level arrays, so one index means the same
// level in all of them. Cards must therefore be built in order from 0. Names count from 1: index 0
// becomes "Level1", the name Wire puts together again for its path.
void BuildLevelCard(UiKit& ui, GameObject& content, MainScene& refs, int index, float x) {
  platform::Button* card = ui.Tile(content, "Level" + std::to_string(index + 1),
                                   Placement::Centre(kLevelCard, {x, 0}), Look::kCardColor);
  GameObject& tile = card->gameObject();
  refs.careerLevels.emplace_back(&tile);
  // A card is built in its locked state: this background shown, the open one hidden and the status
  // reading "Locked". Both backgrounds are made before the number and the status, which must lie
  // on top of them.
  GameObject& locked =
      ui.Picture(tile, "Locked", Placement::FullScreen(), Look::kCard, kLockedLevel)->gameObject();
  // A smaller padlock drawn here rather than by Padlock, since the hole has to match this card's
  // background and not the cover's.
  ui.Picture(locked, "Shackle", Placement::Centre({34, 34}, {0, -50}), Look::kCircle, Look::kMuted);
  ui.Picture(locked, "Hole", Placement::Centre({20, 20}, {0, -50}), Look::kCircle, kLockedLevel);
  ui.Picture(locked, "Body", Placement::Centre({44, 34}, {0, -64}), Look::kRounded, Look::kMuted);
  refs.careerLevelsLockedBG.emplace_back(&locked);
  GameObject& open =
      ui.Picture(tile, "Available", Placement::FullScreen(), Look::kCard, kOpenLevel)->gameObject();
  open.SetActive(false);
  refs.careerLevelsSelectedBG.emplace_back(&open);
  ui.Label(tile, "Number", Placement::Centre({180, 100}, {0, 30}),
           platform::Number::Whole(index + 1), 76);
  platform::Text* status =
      ui.Label(tile, "Status", Placement::Centre({180, 40}, {0, -100}), Tr("Locked"), 26);
  status->color = Look::kMuted;
  refs.careerLevelsStatus.emplace_back(status);
  // Centred on the card's upper edge, so half of it sticks out. It ends 125 + 18 = 143 above the
  // middle, still inside the view, which reaches 165.
  platform::Image* marker = ui.Picture(
      tile, "Next", Placement::Corner({0.5f, 1}, {120, 36}, {0, 0}), Look::kPill, Look::kGold);
  ui.Label(marker->gameObject(), "Label", Placement::FullScreen(), Tr("NEXT"), 22)->color =
      Look::kTrack;
  marker->gameObject().SetActive(false);
  refs.careerLevelSelected.emplace_back(marker);
}

// One row of cards that scrolls sideways; the ends are padded so that any card can sit at the
// view's centre, where the list snaps the next level.
void BuildLevelList(UiKit& ui, GameObject& panel, MenuBuilder::Menu& menu, int levels) {
  GameObject& view =
      *ui.Object(panel, "Levels", Placement::Centre({kLevelViewWidth, kLevelViewHeight}, {0, -10}));
  view.AddComponent<platform::Image>()->color = kInvisible;  // drags start between the cards too
  // Half of what the view has left beside one card: (1240 - 200) / 2 = 520. For ten levels the
  // content is 1040 + 2000 + 216 = 3256 wide.
  const float padding = (kLevelViewWidth - kLevelCard.x) / 2.0f;
  const float width = 2.0f * padding + static_cast<float>(levels) * kLevelCard.x +
                      static_cast<float>(levels - 1) * kLevelGap;
  GameObject& content = *ui.Object(view, "Content", Placement::Centre({width, kLevelViewHeight}));
  for (int i = 0; i < levels; ++i) {
    // Measured from the content's centre. With ten levels the first card is at -1628 + 520 + 100 =
    // -1008 and the last at -1008 + 9 * 224 = 1008. Moving the content by 1008 centres the first
    // card and brings the content's left edge to -620, exactly the view's own.
    const float x = -width / 2.0f + padding + kLevelCard.x / 2.0f +
                    static_cast<float>(i) * (kLevelCard.x + kLevelGap);
    BuildLevelCard(ui, content, menu.refs, i, x);
  }
  auto* scroll = view.AddComponent<platform::ScrollRect>();
  scroll->content = &platform::RectTransform::Of(content);
  scroll->vertical = false;
  // The controller needs both the scroll view and its content, as SnapTo moves the one within the
  // other.
  menu.refs.cM_ScrollerRect = scroll;
  menu.refs.cM_LevelContainer = &platform::RectTransform::Of(content);
}

void BuildLevelsPanel(UiKit& ui, GameObject& canvas, MenuBuilder::Menu& menu, int levels) {
  GameObject& panel = *ui.Object(canvas, "careerModeLevels", Placement::FullScreen(), false);
  menu.refs.careerModeLevels = &panel;
  Title(ui, panel, Tr("Career"));
  BuildLevelList(ui, panel, menu, levels);
  // Sits 90 above the row of the Back button, clear of it.
  ui.Label(panel, "Hint", Placement::Corner({0.5f, 0}, {700, 40}, {0, kBottomRow + 90}),
           Tr("Drag, turn the wheel or use the arrow keys"), 22)
      ->color = Look::kMuted;
  BackButton(ui, panel);
}

void BuildTopBar(UiKit& ui, GameObject& canvas, MenuBuilder::Menu& menu) {
  // Hung on the canvas and not in one of the panels, so hiding a panel doesn't take the balance
  // with it.
  GameObject& bar = *ui.Object(canvas, "TopBar", Placement::FullScreen());
  menu.refs.currency = ui.CoinBalance(bar);
  ui.Control(bar, "FreeCoins", Placement::Corner({1, 1}, {60, 60}, {-46, -48}), "+", Look::kVideo,
             Look::kCircle);
}

// A row of the settings panel: its name and its switch.
platform::Button* SwitchRow(UiKit& ui, GameObject& panel, std::string name, std::string caption,
                            float y, const platform::SpritePtr& on) {
  // The name is copied for the caption's object before the switch takes it by move, so these two
  // steps can't be swapped.
  ui.Label(panel, name + "Caption", Placement::Centre({260, 60}, {-110, y}), std::move(caption),
           Look::kBodySize, platform::TextAnchor::MiddleLeft);
  platform::Button* toggle =
      ui.Tile(panel, std::move(name), Placement::Centre({128, 64}, {150, y}), Look::kInk);
  // Only a starting picture: OpenSettings draws the stored state each time the panel is opened.
  toggle->gameObject().GetComponent<platform::Image>()->sprite = on;
  return toggle;
}

// The row of graphics presets, cheapest first, each with the mark the chosen one shows.
void GraphicsRow(UiKit& ui, GameObject& panel, float y, MenuBuilder::Menu& menu) {
  ui.Label(panel, "GraphicsCaption", Placement::Centre({180, 60}, {-190, y}), Tr("Graphics"),
           Look::kBodySize, platform::TextAnchor::MiddleLeft);
  // The row fills the panel, so places inside it are still measured from the panel's centre. It
  // exists to give the buttons paths such as "settings/Graphics/Low".
  GameObject& row = *ui.Object(panel, "Graphics", Placement::FullScreen());
  const std::vector<Placement> slots =
      Layout::Row({150, 60}, static_cast<int>(std::size(kPresetCaptions)), {115, y}, Look::kHudGap);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const char* name = kPresetNames[i];
    const float x = slots[i].position.x;
    ui.Control(row, name, slots[i], Tr(kPresetCaptions[i]), Look::kPlain);
    // Added in preset order, because Main::ShowGraphics pairs mark and preset by index. The mark
    // lies 38 below the button's centre, which leaves a gap of 38 - 30 - 3 = 5 under the button.
    menu.refs.graphicsChosen.push_back(&ui.Picture(row, std::string(name) + "Chosen",
                                                   Placement::Centre({90, 6}, {x, y - 38}),
                                                   Look::kCard, Look::kGold)
                                            ->gameObject());
  }
}

// The row of languages, each by its own name, after the choice to follow the desktop; each with
// the mark the chosen one shows. A button is named after its language's code.
void LanguageRow(UiKit& ui, GameObject& panel, float y, MenuBuilder::Menu& menu) {
  ui.Label(panel, "LanguageCaption", Placement::Centre({560, 44}, {0, y + 50}), Tr("Language"),
           Look::kBodySize, platform::TextAnchor::MiddleLeft);
  GameObject& row = *ui.Object(panel, "Language", Placement::FullScreen());
  // Wire and Main::ShowLanguage read the same list, so buttons, handlers and marks agree without a
  // table of their own.
  const auto languages = platform::Languages::Playable();
  // One slot more than there are languages, for the desktop's choice in front; slot i shows
  // languages[i - 1].
  const std::vector<Placement> slots =
      Layout::Row({136, 56}, static_cast<int>(languages.size() + 1), {0, y}, Look::kHudGap);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const bool system = i == 0;
    const std::string name(system ? platform::Languages::kSystem : languages[i - 1].code);
    // A language's own name reads the same in every language; the desktop's choice does not.
    ui.Control(row, name, slots[i], system ? Tr("System") : std::string(languages[i - 1].ownName),
               Look::kPlain);
    menu.refs.languageChosen.push_back(
        &ui.Picture(row, name + "Chosen", Placement::Centre({96, 6}, {slots[i].position.x, y - 36}),
                    Look::kCard, Look::kGold)
             ->gameObject());
  }
}

void BuildSettings(UiKit& ui, GameObject& canvas, MenuBuilder::Menu& menu) {
  GameObject& panel = *ui.Panel(canvas, "settings", {760, 700}, Tr("Settings"));
  MainScene& refs = menu.refs;
  refs.settings = &panel;
  // The pictures must be made before the rows, which are handed sprOn as their first picture.
  refs.sprOn = Picture("SwitchOn", "switch-on.png");
  refs.sprOff = Picture("SwitchOff", "switch-off.png");
  // The three switches and the graphics row step down by 65, from 215 to 20. The language row
  // needs more room, as its caption stands 50 above its buttons instead of beside them.
  refs.music = SwitchRow(ui, panel, "Music", Tr("Music"), 215, refs.sprOn);
  refs.sound = SwitchRow(ui, panel, "Sound", Tr("Sound"), 150, refs.sprOn);
  refs.vibration = SwitchRow(ui, panel, "Vibration", Tr("Vibration"), 85, refs.sprOn);
  GraphicsRow(ui, panel, 20, menu);
  LanguageRow(ui, panel, -95, menu);
  ui.Control(panel, "Controls", Placement::Centre({260, 60}, {0, -180}), Tr("Controls"),
             Look::kPlain);
  // Done is also the cancel button, so leaving the panel that way runs ApplySettings as a tap
  // does, which saves and lets canExit go back to true.
  ui.Control(panel, "Done", Placement::Centre({260, 72}, {0, -255}), Tr("Done"), Look::kGo)
      ->isCancel = true;
}

void BuildOffers(UiKit& ui, GameObject& canvas, MenuBuilder::Menu& menu) {
  MainScene& refs = menu.refs;
  // Wire expects a "Yes" and a "No" button in each offer. The amount shown is the constant that
  // Main::RewardedAdForCoins pays out, so text and reward can't differ.
  refs.WatchVideoPanel =
      &ui.Offer(canvas, "WatchVideoPanel", Tr("Free coins"),
                TrF("Watch a video for {} coins", platform::Number::Whole(Tuning::kCoinsForVideo)),
                Tr("Watch"), Look::kVideo, Tr("Close"));
  // The same two constants as on the night's lock, here in a full sentence.
  refs.nightModeUnlockPanel = &ui.Offer(canvas, "nightModeUnlockPanel", Tr("Night drive"),
                                        TrF("Watch {} videos, or complete {} rides",
                                            platform::Number::Whole(Main::kNightUnlockVideos),
                                            platform::Number::Whole(Main::kNightUnlockRides)),
                                        Tr("Watch a video"), Look::kVideo, Tr("Close"));
  refs.exitPanel = &ui.Offer(canvas, "exitPanel", Tr("Leave the game?"),
                             Tr("Your progress is saved"), Tr("Quit"), Look::kStop, Tr("Stay"));
}

void BuildBars(UiKit& ui, GameObject& canvas, MenuBuilder::Menu& menu) {
  MainScene& refs = menu.refs;
  // Two separate screens, each with its own bar and percentage: this one for Main::Loading between
  // panels, the next for Main::LoadAsync before a new scene. Their references must not be mixed
  // up, as each routine fills only its own.
  GameObject& switching = *ui.Screen(canvas, "loadingAdPanel", Look::kShade);
  refs.loadingAdPanel = &switching;
  refs.loadingAdSlider = ui.LoadingBar(switching, Tr("Just a moment"));
  refs.loadingAdPer = ui.Label(switching, "Percent", Placement::Centre({200, 50}, {0, -250}),
                               platform::Number::Percent(0));
  GameObject& loading = *ui.Screen(canvas, "loading", Look::kScreen);
  Backdrop::Logo(ui, loading, Placement::Centre({900, 190}, {0, 130}));
  refs.loading = &loading;
  refs.loadingBar = ui.LoadingBar(loading, Tr("Loading"));
  refs.loadingPer = ui.Label(loading, "Percent", Placement::Centre({200, 50}, {0, -250}),
                             platform::Number::Percent(0));
}

// A mode's card passes its scene (when it knows it already) and its number to the garage.
std::function<void(Main&)> Mode(std::string scene, int number, void (*open)(Main&)) {
  // The step to run is a plain function pointer, so the lambdas passed for it can't capture
  // anything; all they need comes from the Main they are given.
  return [scene = std::move(scene), number, open](Main& m) {
    // An empty scene leaves the earlier choice as it is. The open world's card passes none, and
    // the scene is set only when Day or Night is tapped.
    if (!scene.empty()) {
      m.SelectMode(scene);
    }
    // The scene and the number are set before the next step runs, since that step may already
    // start the move to another scene.
    m.SetModeNumber(number);
    open(m);
  };
}

void ShowPanel(const platform::Ref<platform::GameObject>& panel, Main& m, bool shown) {
  m.ClickSound();
  SceneRefs::SetActive(panel, shown);
}

// The night's video counts towards unlocking it once the video has been watched to the end.
void WireNightVideo(platform::Button& button, Main& menu) {
  // The adapter is put on the button's own object, so the two live and go together.
  auto* video = button.gameObject().AddComponent<RewardedAdAdapter>();
  video->PlacementName = "_NightMode_Unlock";
  // The reward arrives some time after the tap, so the call goes through WhileAlive and not
  // through a captured menu pointer.
  video->OnRewardComplete.Subscribe(
      SceneRefs::WhileAlive<Main>(&menu, [](Main& m) { m.IncreaseModeVideoCount(); }));
  // The listener holds a Ref and asks it on each tap; once the adapter is gone, the tap does
  // nothing.
  button.onClick.AddListener([adapter = platform::Ref<RewardedAdAdapter>(video)] {
    if (RewardedAdAdapter* live = adapter.Get()) {
      live->CallRewardedAd();
    }
  });
}

}  // namespace

// The kit is set up first, as the canvas is built with it. The canvas has to exist from here on,
// because each build method dereferences it.
MenuBuilder::MenuBuilder(platform::Scene& scene) : ui(scene) {
  built.canvas = &ScreenCanvas::Build(scene, ui, SceneTable::Name(SceneKind::kMenu));
}

void MenuBuilder::BuildScreens() {
  BuildMainPanel(ui, *built.canvas, built);
  BuildModesPanel(ui, *built.canvas, built);
  BuildDayNightPanel(ui, *built.canvas, built);
}

// The number of levels given here also sets how many level buttons Wire connects, as it counts the
// cards in the refs.
void MenuBuilder::BuildLevels(int levels) {
  BuildLevelsPanel(ui, *built.canvas, built, levels);
}

// Called after the screens and the levels, so that the balance, the dialogs and the bars lie over
// them. The bars are built last of all, to cover an open dialog too.
void MenuBuilder::BuildOverlays() {
  BuildTopBar(ui, *built.canvas, built);
  BuildSettings(ui, *built.canvas, built);
  // The page itself is kept for ControlsPageBuilder::Wire, while the controller needs only its
  // object, to show and hide it.
  built.controlsPage = &ControlsPageBuilder::Build(ui, *built.canvas);
  built.refs.controls = &built.controlsPage->gameObject();
  BuildOffers(ui, *built.canvas, built);
  BuildBars(ui, *built.canvas, built);
}

// In here ui is the finished menu, not the kit the builder draws with. The handlers that open a
// panel read it from the Main they are called with, so that Main must have been given the refs by
// the time of a tap.
void MenuBuilder::Wire(const Menu& ui, Main& menu) {
  platform::GameObject& canvas = *ui.canvas;
  SceneRefs::Wire<Main>(
      canvas, &menu,
      {
          {"mainMenu/Play", [](Main& m) { m.LoadFunction("Modes"); }},
          {"mainMenu/Settings", [](Main& m) { m.OpenSettings(); }},
          {"mainMenu/Exit", [](Main& m) { m.OnClickExit(); }},
          {"mainMenu/MoreGames", [](Main& m) { m.MoreGames(); }},
          {"mainMenu/RateUs", [](Main& m) { m.RateUsLink(); }},
          {"mainMenu/Privacy", [](Main& m) { m.PrivacyPolicyLink(); }},
          {"modesMenu/Career",
           Mode(SceneTable::Name(SceneKind::kCareer), 0, [](Main& m) { m.Modes("Career"); })},
          {"modesMenu/Parking", Mode("", 2, [](Main& m) { m.Modes("Parking"); })},
          {"modesMenu/OpenWorld", Mode("", 1, [](Main& m) { m.Modes("OpenWorld"); })},
          {"modesMenu/FreeMode",
           Mode(SceneTable::Name(SceneKind::kFreeMode), 3, [](Main& m) { m.LoadNextScene(); })},
          {"modesMenu/ParkingLock",
           [](Main& m) { m.ExplainLock(Tr("Parking opens once you finish career level 1")); }},
          {"modesMenu/OpenWorldLock",
           [](Main& m) {
             // The cover's short hint, "Park one bus", names the same condition, so the two texts
             // have to change together.
             m.ExplainLock(Tr("The open world opens once you park a bus in the parking mode"));
           }},
          {"modesMenu/FreeModeLock",
           [](Main& m) {
             m.ExplainLock(Tr("Free mode opens once you complete a ride in the open world"));
           }},
          {"modesMenu/Back",
           [](Main& m) {
             // Set at once, while the panel itself changes only when the two-second bar of
             // LoadFunction is full.
             m.CanExitGame(true);
             m.LoadFunction("Menu");
           }},
          {"dayNightPanel/Day", Mode(SceneTable::Name(SceneKind::kOpenWorld, TownVariant::kDay), 1,
                                     [](Main& m) { m.LoadNextScene(); })},
          {"dayNightPanel/Night", Mode(SceneTable::Name(SceneKind::kOpenWorld, TownVariant::kNight),
                                       1, [](Main& m) { m.LoadNextScene(); })},
          {"dayNightPanel/NightLock", [](Main& m) { ShowPanel(m.nightModeUnlockPanel, m, true); }},
          {"dayNightPanel/Back", [](Main& m) { m.Next("Modes"); }},
          {"careerModeLevels/Back",
           [](Main& m) {
             // "ModesLevel" ends in Back() just as "Menu" does; the two differ only in the
             // placement name their ad is asked for with.
             m.CanExitGame(true);
             m.LoadFunction("ModesLevel");
           }},
          {"TopBar/FreeCoins", [](Main& m) { ShowPanel(m.WatchVideoPanel, m, true); }},
          {"settings/Music", [](Main& m) { m.SwitchMusic(); }},
          {"settings/Sound", [](Main& m) { m.SwitchSound(); }},
          {"settings/Vibration", [](Main& m) { m.SwitcVibration(); }},
          {"settings/Controls", [](Main& m) { m.OpenControls(); }},
          {"settings/Done", [](Main& m) { m.ApplySettings(); }},
          {"controls/Back", [](Main& m) { m.CloseControls(); }},
          {"WatchVideoPanel/Yes", [](Main& m) { m.RewardedAdForCoins("_Menu_Coins"); }},
          {"WatchVideoPanel/No", [](Main& m) { ShowPanel(m.WatchVideoPanel, m, false); }},
          {"nightModeUnlockPanel/No", [](Main& m) { ShowPanel(m.nightModeUnlockPanel, m, false); }},
          {"exitPanel/Yes", [](Main& m) { m.OnQuit(); }},
          {"exitPanel/No", [](Main& m) { m.OnClickNoExit(); }},
      });
  // The path counts from 1 and the handler from 0: a tap on "Level1" calls LoadCareerModeLevel(0).
  // The index is captured by value, as the loop is long over when the tap comes.
  for (std::size_t i = 0; i < ui.refs.careerLevels.size(); ++i) {
    SceneRefs::Wire<Main>(canvas, &menu,
                          {{fmt::format("careerModeLevels/Levels/Content/Level{}", i + 1),
                            [i](Main& m) { m.LoadCareerModeLevel(static_cast<int>(i)); }}});
  }
  // The path uses the untranslated name, so it holds in every language. Name and preset are paired
  // by index.
  for (std::size_t i = 0; i < platform::GraphicsQuality::kPresets.size(); ++i) {
    SceneRefs::Wire<Main>(canvas, &menu,
                          {{fmt::format("settings/Graphics/{}", kPresetNames[i]),
                            [preset = platform::GraphicsQuality::kPresets[i]](Main& m) {
                              m.ChooseGraphics(preset);
                            }}});
  }
  // Following the desktop isn't an entry of Playable(), so its button is connected apart from the
  // loop.
  SceneRefs::Wire<Main>(canvas, &menu,
                        {{fmt::format("settings/Language/{}", platform::Languages::kSystem),
                          [](Main& m) { m.ChooseLanguage(platform::Languages::kSystem); }}});
  for (const platform::Language& language : platform::Languages::Playable()) {
    SceneRefs::Wire<Main>(canvas, &menu,
                          {{fmt::format("settings/Language/{}", language.code),
                            [code = language.code](Main& m) { m.ChooseLanguage(code); }}});
  }
  // The page connects its own buttons; only its Back, which concerns the menu, is in the table
  // above.
  ControlsPageBuilder::Wire(canvas, *ui.controlsPage);
  // This button is left out of the table because it needs an ad adapter on its object besides a
  // handler. The offers must have been built by now for it to be found.
  WireNightVideo(SceneRefs::ButtonAt(canvas, "nightModeUnlockPanel/Yes"), menu);
}

}  // namespace busline
