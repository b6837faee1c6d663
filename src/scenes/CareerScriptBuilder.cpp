/*
 * Prepares a career level's script in the scene. Build first settles the level's layout number,
 * and from it come the rides, the riders, the passengers' lines and the story. Rides picks one or
 * two rides, RiderDraw gives each its people, and each ride becomes a pickup point followed by a
 * drop point in the script's checkpoints. The dialogue and story panels share one typing panel
 * with a skip button, and the dialogue adds a button that closes it.
 */
#include "scenes/CareerScriptBuilder.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "platform/text/Tr.h"
#include "session/LevelManager.h"
#include "session/Manager.h"
#include "session/TypeWriterEffect.h"
#include "state/GameConstants.h"
#include "town/BayBuilder.h"
#include "town/SceneObjects.h"
#include "uikit/SceneRefs.h"
#include "uikit/UiKit.h"

namespace busline {

namespace {

using Riders = std::vector<platform::Ref<platform::GameObject>>;
using Ride = TownLayout::Ride;

// A second pickup nearer than this to the first drop would stand on the bay the bus was just
// set onto, and board the moment it is armed.
constexpr float kLeastHop = 40.0f;

// Gathers every ride of the town into one list of copies. The order decides ties in Rides, where
// the earlier of two equally near pickups wins.
std::vector<Ride> AllRides(const TownLayout& town) {
  std::vector<Ride> rides = town.startFiveRides;
  for (const TownLayout::RidesChoice* side : {&town.northSideRides, &town.southSideRides}) {
    rides.insert(rides.end(), side->highFarePickupPoints.begin(), side->highFarePickupPoints.end());
    rides.insert(rides.end(), side->lowFarePickupPoints.begin(), side->lowFarePickupPoints.end());
  }
  return rides;
}

// Each ride of a level has people of its own: they all wait at their stops from the start.
class RiderDraw {
 public:
  // Keeps a reference to the pools, so they must outlive the draw.
  RiderDraw(const PeopleBuilder::Pools& people, int layout) : pools(people), offset(layout) {}

  Riders Next(const Ride& ride) {
    // Rides alternate between the female and male pools, and the offset moves on after each pair.
    // With layout 2 the leads are female 2, male 2, then female 3, wrapping at the pool's size;
    // both pools must hold someone.
    const Riders& pool = rides % 2 == 0 ? pools.female : pools.male;
    Riders riders{pool[static_cast<std::size_t>(offset + rides / 2) % pool.size()]};
    ++rides;
    // The lead rider counts as the first passenger, so a ride for three takes two companions. The
    // companion index runs on across rides and doesn't wrap: nobody is drawn twice, and a ride
    // gets fewer riders once the pool is used up.
    for (int i = 1; i < ride.passengers && companions < pools.companions.size(); ++i) {
      riders.push_back(pools.companions[companions++]);
    }
    return riders;
  }

 private:
  const PeopleBuilder::Pools& pools;
  int offset;
  int rides = 0;
  std::size_t companions = 0;
};

template <class T>
void OnClick(platform::Button* button, T* target, std::function<void(T&)> action) {
  button->onClick.AddListener(SceneRefs::WhileAlive<T>(target, std::move(action)));
}

// A panel with a text typed into it and its skip button.
TypeWriterEffect* TypingPanel(UiKit& ui, platform::GameObject& canvas, std::string name,
                              glm::vec2 card, std::string title) {
  platform::GameObject* panel = ui.Panel(canvas, std::move(name), card, std::move(title));
  auto* typing = panel->AddComponent<TypeWriterEffect>();
  typing->infoText = ui.Label(*panel, "Text", Placement::Centre({card.x - 80.0f, card.y - 200.0f}),
                              " ", Look::kBodySize, platform::TextAnchor::UpperLeft);
  platform::Button* skip =
      ui.Control(*panel, "Skip", Placement::Centre(Look::kPanelButton, {0, 70.0f - card.y / 2.0f}),
                 platform::Tr("Skip"), Look::kPlain);
  typing->skipButton = &skip->gameObject();
  OnClick<TypeWriterEffect>(skip, typing, [](TypeWriterEffect& t) { t.SkipTexrt(); });
  return typing;
}

// The passenger's line; once it is all shown the player closes it.
TypeWriterEffect* DialoguePanel(UiKit& ui, platform::GameObject& canvas) {
  TypeWriterEffect* dialogue =
      TypingPanel(ui, canvas, "Dialogue", {760, 340}, platform::Tr("Passenger"));
  platform::GameObject& panel = dialogue->gameObject();
  // Sits at the same offset as the skip button, 70 - 340 / 2 = -100, so it takes that button's
  // place once the line is told.
  platform::Button* close = ui.Control(
      panel, "Continue", Placement::Centre(Look::kPanelButton, {0, 70.0f - 340.0f / 2.0f}),
      platform::Tr("Continue"), Look::kGo, Look::kRounded, false);
  dialogue->whenTold = [button = platform::Ref<platform::GameObject>(&close->gameObject())] {
    SceneRefs::SetActive(button, true);
  };
  close->onClick.AddListener([line = platform::Ref<platform::GameObject>(&panel),
                              button = platform::Ref<platform::GameObject>(&close->gameObject())] {
    if (Manager* manager = Manager::Instance.Get()) {
      manager->ClickSound();
    }
    // Hidden again before the panel closes, so that the next line shown doesn't open with the
    // button already there.
    SceneRefs::SetActive(button, false);
    SceneRefs::SetActive(line, false);
  });
  return dialogue;
}

}  // namespace

std::vector<Ride> CareerScriptBuilder::Rides(const TownLayout& town, int layout) {
  // A newcomer's first level is the town's first ride, laid out straight ahead of the bus the
  // driver walks to, with no corner before its pickup.
  if (layout == 0) {
    return {town.startFiveRides.front()};
  }
  // The layout indexes the north side's high-fare points directly, so that list needs more entries
  // than the highest layout number.
  const Ride own = town.northSideRides.highFarePickupPoints[static_cast<std::size_t>(layout)];
  const Ride* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  const std::vector<Ride> rides = AllRides(town);
  for (const Ride& ride : rides) {
    const float hop = glm::distance(ride.pickup.position, own.drop.position);
    // The own ride is in the list too; its pickup is 0 from itself, so the second distance test
    // rules it out along with others close by. For drops at hops of 30, 55 and 90, the 30 is too
    // near and 55 wins.
    if (hop >= kLeastHop && hop < best &&
        glm::distance(ride.pickup.position, own.pickup.position) >= kLeastHop) {
      best = hop;
      nearest = &ride;
    }
  }
  // The pointer leads into the local list, so the ride is copied out here. Where no pickup
  // qualifies, the level has its own ride alone.
  return nearest ? std::vector<Ride>{own, *nearest} : std::vector<Ride>{own};
}

void CareerScriptBuilder::Build(platform::Scene& scene, const TownLayout& town,
                                const PeopleBuilder::Pools& pools, platform::GameObject& canvas,
                                LevelManager& script) {
  // The previous layout has to be read here before the next statement overwrites it with the new
  // one.
  script.layout =
      LevelManager::LayoutOf(GameConstants::SelectedLevel, GameConstants::PreviousCareerLevel);
  GameConstants::PreviousCareerLevel = script.layout;
  platform::GameObject* group = SceneObjects::Create(scene, "CareerCheckpoints");
  RiderDraw riders(pools, script.layout);
  const std::vector<Ride> rides = Rides(town, script.layout);
  for (std::size_t i = 0; i < rides.size(); ++i) {
    // Drawn once per ride and given to both points, so the people picked up are the ones dropped;
    // a second draw would bring others.
    const Riders people = riders.Next(rides[i]);
    script.checkPoints.emplace_back(
        BayBuilder::PassengerPoint(scene, group->transform(), fmt::format("Pickup{}", i),
                                   rides[i].pickup, GameScenario::Pick, people));
    script.checkPoints.emplace_back(
        BayBuilder::PassengerPoint(scene, group->transform(), fmt::format("Drop{}", i),
                                   rides[i].drop, GameScenario::Drop, people));
    // Each level takes two neighbouring lines, one per ride: layout 3 starts at 6, so with 5 lines
    // its rides get 6 % 5 = 1 and 7 % 5 = 2. The check also keeps the modulo from dividing by
    // zero.
    if (!town.pickupDialogue.empty()) {
      // The lines of the town's file are msgids of the catalogue (scripts/update-pot.sh).
      script.pickupDialogue.push_back(
          platform::Tr(town.pickupDialogue[(2 * static_cast<std::size_t>(script.layout) + i) %
                                           town.pickupDialogue.size()]));
    }
  }
  UiKit ui(scene);
  script.dialogue = DialoguePanel(ui, canvas);
  // Without stories no panel is built and the script's story is left as it was.
  if (!town.successStories.empty()) {
    script.story = TypingPanel(ui, canvas, "Story", {820, 420}, platform::Tr("Well driven!"));
    script.story->successStory = platform::Tr(
        town.successStories[static_cast<std::size_t>(script.layout) % town.successStories.size()]);
  }
}

}  // namespace busline
