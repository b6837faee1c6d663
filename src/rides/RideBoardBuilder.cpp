/*
 * Builds the widgets of the ride board once and hands them to a RideSelectionManager, which from
 * then on shuffles, shows and retires the cards. Build makes the phone, then the pool of cards,
 * then the overlays, and wires the accept buttons last, because that step needs the cards and the
 * tutorial's button. A card's build number decides its ride type and stays with it, while its
 * place on the board changes as the manager moves cards to the back.
 */
#include "rides/RideBoardBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/storage/AssetPaths.h"
#include "platform/text/Tr.h"
#include "rides/PassengerManager.h"
#include "rides/RideSelectionManager.h"
#include "uikit/SceneRefs.h"
#include "uikit/UiKit.h"

namespace busline {

namespace {

using platform::GameObject;
using platform::Ref;

const glm::vec2 kPhone{430.0f, 640.0f};
const glm::vec2 kCard{380.0f, 150.0f};
constexpr float kCardGap = 14.0f;
// The cards go down from here in steps of 150 + 14 = 164. Three of them are centred at 150, -14
// and -178, so the lowest ends at -253, above the phone's lower edge at -320.
constexpr float kFirstCardY = 150.0f;  // from the phone's centre
constexpr int kFirstFare = 200;
constexpr int kFareStep = 50;
constexpr glm::vec4 kPhoneBody{0.06f, 0.07f, 0.09f, 0.96f};
constexpr glm::vec4 kPhoneScreen{0.14f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 kNothing{0.0f, 0.0f, 0.0f, 0.0f};

// A woman's card is a high-fare ride, a man's a low-fare one, as the dispatch pairs them.
bool WomansCard(int card) {
  return card % 2 == 0;
}
// Takes the build number, not the place on the board: cards 0, 2, 4 give type 0 and cards 1, 3, 5
// give type 1.
int RideType(int card) {
  return WomansCard(card) ? 0 : 1;
}

// Carries the widgets of one card from BuildCard to the board's lists and to WireAccepts; it owns
// none of them.
struct Card {
  GameObject* object = nullptr;
  platform::Image* bar = nullptr;
  platform::Button* cancel = nullptr;
  platform::Button* accept = nullptr;
  platform::Text* fare = nullptr;
  platform::Image* icon = nullptr;
  platform::Text* name = nullptr;
};

// Parked under the board, hidden, until the board shows it.
Card BuildCard(UiKit& ui, GameObject& parked, int number) {
  Card card;
  card.object = &ui.Picture(parked, fmt::format("Card{}", number), Placement::Centre(kCard),
                            Look::kRounded, Look::kCardColor)
                     ->gameObject();
  GameObject& body = *card.object;
  card.icon =
      ui.Picture(body, "Icon", Placement::Centre({76, 76}, {-140, 22}), Look::kCircle, Look::kInk);
  // Name and fare start as a blank; AssignDetails and DisplayFaresText write them each time the
  // board starts.
  card.name = ui.Label(body, "Name", Placement::Centre({170, 40}, {-10, 42}), " ", Look::kBodySize,
                       platform::TextAnchor::MiddleLeft);
  ui.CoinIcon(ui.Chip(body, "FareChip", Placement::Centre({150, 40}, {-30, 0})));
  card.fare = ui.Label(body, "Fare", Placement::Centre({100, 40}, {-5, 0}), " ", Look::kBodySize,
                       platform::TextAnchor::MiddleLeft);
  card.fare->color = Look::kGold;
  card.bar = ui.Bar(body, "TimeBar", Placement::Centre({340, 12}, {0, -52}), Look::kGold);
  card.accept = ui.Control(body, "Accept", Placement::Centre({120, 46}, {118, 28}),
                           platform::Tr("Accept"), Look::kGo);
  card.cancel = ui.Control(body, "Cancel", Placement::Centre({120, 40}, {118, -20}),
                           platform::Tr("Cancel"), Look::kStop);
  // A waiting card belongs under the phone and not under "Cards", because StackVisibleCards gives
  // a slot to every child of "Cards", hidden or not.
  card.object->SetActive(false);
  return card;
}

// The passengers' faces of assets/ui ("woman-0.png"), drawn as plain circles if one is missing.
std::vector<platform::SpritePtr> Faces(std::string_view who) {
  std::vector<platform::SpritePtr> faces;
  // Half the pool is women and half men, so ten cards need five faces of each, numbered 0 to 4.
  // AssignDetails then gives each card a face of its own.
  for (int i = 0; i < RideBoardBuilder::kCards / 2; ++i) {
    const std::string file = fmt::format("{}-{}.png", who, i);
    faces.push_back(std::make_shared<const platform::Sprite>(
        platform::Sprite{file, platform::AssetPaths::Resolve("ui").append(file).string(),
                         platform::SpriteShape::Circle}));
  }
  return faces;
}

GameObject* BuildPhone(UiKit& ui, GameObject& hud) {
  GameObject* panel = ui.Object(hud, "RideBoard", Placement::Centre(kPhone), false);
  ui.Picture(*panel, "Phone", Placement::FullScreen(), Look::kCard, kPhoneBody);
  ui.Picture(*panel, "Screen", Placement::Centre(kPhone - glm::vec2(24.0f, 60.0f)), Look::kRounded,
             kPhoneScreen);
  ui.Label(*panel, "Title", Placement::Centre({360, 50}, {0, 262}), platform::Tr("Ride offers"),
           34);
  return panel;
}

// Touches on the board are blocked while a card leaves; the tutorial covers the board and
// accepts the top card.
void BuildOverlays(UiKit& ui, GameObject& panel, RideSelectionManager& board) {
  platform::Image* blocker =
      ui.Picture(panel, "Blocker", Placement::FullScreen(), nullptr, kNothing);
  // The picture is fully transparent, so it is this flag that makes it catch touches.
  blocker->raycastTarget = true;
  board.blocker = &blocker->gameObject();
  board.blocker->SetActive(false);
  GameObject* tutorial = ui.Screen(panel, "Tutorial", Look::kShade);
  ui.Picture(*tutorial, "Card", Placement::Centre({400, 300}, {0, -10}), Look::kCard,
             Look::kCardColor);
  ui.Label(
        *tutorial, "Message", Placement::Centre({380, 160}, {0, 40}),
        platform::Tr("Pick a ride before its time runs out: the fare on the card is what it pays"),
        Look::kBodySize)
      ->bestFit = true;
  board.tutorialPanel = tutorial;
  board.tutorialAcceptBtn = ui.Control(*tutorial, "Accept", Placement::Centre({260, 64}, {0, -90}),
                                       platform::Tr("Accept the top ride"), Look::kGo);
}

// Accepting closes the board and sends the dispatch to place the card's ride.
void Accept(RideSelectionManager& board, int card) {
  board.StopRiderBar();
  // Without a dispatch in the scene the board still closes, but no ride is placed.
  if (PassengerManager* dispatch = PassengerManager::Instance.Get()) {
    dispatch->SelectRide(RideType(card));
  }
}

// Binds the closing and the dispatch only. The fare is a second listener on the same buttons,
// which RideSelectionManager binds again at each start of the board.
void WireAccepts(RideSelectionManager& board, const std::vector<Card>& cards) {
  std::vector<Ref<GameObject>> inSceneOrder;
  for (const Card& card : cards) {
    // Remembers the build order, because the manager rotates allRides whenever a card leaves.
    inSceneOrder.emplace_back(card.object);
  }
  for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
    // The captured k stays right for good, since a button never leaves its card, wherever the card
    // stands on the board.
    cards[static_cast<std::size_t>(k)].accept->onClick.AddListener(
        SceneRefs::WhileAlive<RideSelectionManager>(
            &board, [k](RideSelectionManager& live) { Accept(live, k); }));
  }
  board.tutorialAcceptBtn->onClick.AddListener(SceneRefs::WhileAlive<RideSelectionManager>(
      &board, [inSceneOrder](RideSelectionManager& live) {
        SceneRefs::SetActive(live.tutorialPanel, false);
        // Turns the top card back into its build number. Once card 0 has gone to the back, card 1
        // is on top: the search gives 1, and Accept sends ride type 1. The card is always found,
        // as rotating allRides neither adds nor drops one.
        const auto top = std::find(inSceneOrder.begin(), inSceneOrder.end(), live.allRides.front());
        Accept(live, static_cast<int>(top - inSceneOrder.begin()));
      }));
}

}  // namespace

platform::GameObject* RideBoardBuilder::Build(platform::Scene& scene, platform::GameObject& hud,
                                              std::string_view sceneName, bool career) {
  if (career) {
    return nullptr;
  }
  UiKit ui(scene);
  auto* board = scene.CreateObject(fmt::format("{}RideBoard", sceneName))
                    ->AddComponent<RideSelectionManager>();
  GameObject* panel = BuildPhone(ui, hud);
  board->ridesPanel = panel;
  // Sits where the first card goes; the shown cards become its children and are stacked downwards
  // from it.
  board->parentObject =
      &ui.Object(*panel, "Cards", Placement::Centre(kCard, {0.0f, kFirstCardY}))->transform();
  board->cardSpacing = kCard.y + kCardGap;
  std::vector<Card> cards;
  for (int k = 0; k < kCards; ++k) {
    const Card card = BuildCard(ui, *panel, k);
    cards.push_back(card);
    // All these lists are filled in build order, and entry k of each must belong to card k: the
    // manager pairs bars, cancel buttons, accept buttons and fares by index alone.
    board->allRides.emplace_back(card.object);
    board->ridesTimeBars.emplace_back(card.bar);
    board->rideCanelButtons.emplace_back(card.cancel);
    board->rideAcceptButtons.emplace_back(card.accept);
    // The pool runs from 200 for card 0 to 650 for card 9. The manager shuffles it at every start,
    // so a fare does not stay with its card.
    board->ridesFare.push_back(kFirstFare + kFareStep * k);
    board->ridesFareText.emplace_back(card.fare);
    (WomansCard(k) ? board->rideIconsFemales : board->rideIconsMales).emplace_back(card.icon);
    (WomansCard(k) ? board->rideNamesFemale : board->rideNamesMale).emplace_back(card.name);
  }
  board->iconSpritesFemale = Faces("woman");
  board->iconSpritesMales = Faces("man");
  BuildOverlays(ui, *panel, *board);
  // Has to follow BuildOverlays, which creates the tutorial's accept button that is bound here.
  WireAccepts(*board, cards);
  return panel;
}

}  // namespace busline
