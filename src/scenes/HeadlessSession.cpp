/*
 * Starts a scene without a window and follows its progress through the engine's scene-loaded
 * event. Enter checks the request, subscribes its handlers, puts the session state in place and
 * only then starts the load, so the handlers are ready for the first scene. On each load the
 * handlers note the career level and enable whichever autopilots the scene has. Their callback
 * ends in RideCompleted, which counts, prints one line and answers whether to play on.
 */
#include "scenes/HeadlessSession.h"

#include <fmt/format.h>

#include "autopilot/Autopilot.h"
#include "autopilot/MenuAutopilot.h"
#include "autopilot/ParkingAutopilot.h"
#include "parking/ParkingManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "scenes/MenuScene.h"
#include "scenes/RunServices.h"
#include "session/Manager.h"
#include "session/Refueling.h"
#include "state/BusCatalog.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "town/TownLayout.h"

namespace busline {

namespace {

// The menu lists every level the game unlocks by play.
constexpr int kLastCareerLevel = MenuScene::kCareerLevels - 1;

// The scenes the garage loads, with the bus it chose.
bool ChosenInTheGarage(const std::string& scene) {
  // A name missing from the scene table also gives false, so it skips the bus and level checks and
  // is loaded directly.
  const SceneEntry* entry = SceneTable::Find(scene);
  return entry && entry->EnteredWithBus();
}

// Returns "" when the entry can be played. The town file is read as well as the catalogue because
// a driving scene needs both, so a broken file is reported to the caller here instead of on a
// notice nobody sees.
std::string CheckEntry(const HeadlessSession::Entry& entry) {
  if (!ChosenInTheGarage(entry.scene)) {
    return {};
  }
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  const std::optional<BusCatalog> catalog =
      town ? BusCatalog::Load(BusCatalog::DefaultFile(), error) : std::nullopt;
  if (!catalog) {
    return error;
  }
  // With four buses, 3 passes and 4 or -1 is refused. The scene itself would put bus 0 in its
  // place, and the run would then report on a bus that was not asked for.
  if (entry.bus < 0 || static_cast<std::size_t>(entry.bus) >= catalog->buses.size()) {
    return fmt::format("there is no bus {}: the buses are 0 to {}", entry.bus,
                       catalog->buses.size() - 1);
  }
  if (entry.level < 0 || entry.level > kLastCareerLevel) {
    return fmt::format("there is no career level {}: the levels are 0 to {}", entry.level,
                       kLastCareerLevel);
  }
  return {};
}

}  // namespace

HeadlessSession::HeadlessSession(std::ostream& stream) : out(&stream) {}

HeadlessSession::~HeadlessSession() {
  StopListening();
}

// The handlers capture `this`, so they must be gone before the session is. The engine may already
// have been torn down by then, hence the test. Enter calls this too, the first time with tokens
// that were never subscribed.
void HeadlessSession::StopListening() {
  if (platform::Engine::Exists()) {
    platform::Engine::Current().sceneLoaded().Unsubscribe(autoplay);
    platform::Engine::Current().sceneLoaded().Unsubscribe(levels);
  }
}

void HeadlessSession::EnterLikeTheGarage(const std::string& scene, int level, int bus) {
  // The menu before the garage unlocks every mode once a ride was completed.
  GameConstants::AllModesUnlock =
      platform::PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides) >= 1;
  // These globals are written before the load because the scene reads them while it is built, the
  // bus number for instance.
  GameConstants::SelectedMode = scene;
  GameConstants::selectedVehicle = bus;
  GameConstants::SelectedLevel = level;
  GameConstants::GameStartFromHome = true;
  platform::SceneManager::LoadScene(scene);
}

// The caller keeps the returned token and unsubscribes with it. The handler owns copies of the
// callback and the choices and applies them afresh at each load, since a new scene brings new
// autopilot objects.
platform::EventToken HeadlessSession::Autoplay(std::function<bool()> continueAfterRide,
                                               AutoplayChoices choices) {
  return platform::Engine::Current().sceneLoaded().Subscribe(
      [continueAfterRide = std::move(continueAfterRide), choices](platform::Scene&) {
        // Each kind of autopilot is looked up separately and may be absent; only those found are
        // enabled.
        if (Autopilot* autopilot = Autopilot::Instance.Get()) {
          autopilot->continueAfterRide = continueAfterRide;
          autopilot->watchVideos = choices.watchVideos;
          autopilot->spendCoins = choices.spendCoins;
          autopilot->takeBoosts = choices.takeBoosts;
          autopilot->cardSeed = choices.cardSeed;
          autopilot->SetEnabled(true);
        }
        // The choices concern driving only, so the menu's autopilot is just switched on.
        if (MenuAutopilot* screens = MenuAutopilot::Instance.Get()) {
          screens->SetEnabled(true);
        }
        if (ParkingAutopilot* parking = ParkingAutopilot::Instance.Get()) {
          parking->continueAfterRide = continueAfterRide;
          parking->SetEnabled(true);
        }
      });
}

// The check comes first, so a refused entry changes nothing: the earlier entry and its
// subscriptions stay in force.
std::string HeadlessSession::Enter(const Entry& entry) {
  if (std::string error = CheckEntry(entry); !error.empty()) {
    return error;
  }
  StopListening();  // entering again (back from a scene this build lacks) starts afresh
  entered = entry;
  platform::Engine& engine = platform::Engine::Current();
  // The level is noted at load time because the selected level can have moved on when the ride is
  // reported; the report prints both, as the level played and the next one.
  levels = engine.sceneLoaded().Subscribe(
      [this](platform::Scene&) { levelPlayed = GameConstants::SelectedLevel; });
  if (entry.autoplay) {
    // The braces fill AutoplayChoices by position: videos, coins, boosts, seed. The first three
    // are all bools, so a changed order would still compile.
    autoplay = Autoplay([this] { return RideCompleted(); },
                        {entry.watchVideos, entry.spendCoins, entry.takeBoosts, entry.seed});
  }
  if (!SceneTable::Is(entry.scene, SceneKind::kSplash)) {
    // What the splash sets up for the run comes first, as when the app starts.
    RunServices::Create(engine.activeScene());
  }
  if (ChosenInTheGarage(entry.scene)) {
    EnterLikeTheGarage(entry.scene, entry.level, entry.bus);
  } else {
    platform::SceneManager::LoadScene(entry.scene);
  }
  return {};
}

// Asks the parking autopilot first, then the driving one, then the menu's, and the first found
// answers. The fallback has no subject, so the caller can put one in front.
std::string HeadlessSession::AutopilotWhereabouts() {
  if (const ParkingAutopilot* parking = ParkingAutopilot::Instance.Get()) {
    return parking->Whereabouts();
  }
  if (const Autopilot* autopilot = Autopilot::Instance.Get()) {
    return autopilot->Whereabouts();
  }
  if (const MenuAutopilot* screens = MenuAutopilot::Instance.Get()) {
    return screens->Whereabouts();
  }
  return fmt::format("is not in the scene \"{}\"", platform::SceneManager::GetActiveScene().name());
}

// Counting comes first, so the printed numbers start at 1 and the limit includes this ride. With
// `rides` at 3 the answers are true, true, false; without a limit it is true every time.
bool HeadlessSession::RideCompleted() {
  ++completed;
  using platform::PlayerPrefs;
  // Parking has its own manager and counters, so it reports and returns before the driving manager
  // is looked at.
  if (ParkingManager::Instance) {
    *out << fmt::format(
        "parking level {} done: \"CompletedParkingRides\" {}, \"Money\" {}, {:.1f} s of game "
        "time\n",
        completed, PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedParkingRides),
        PlayerPrefs::GetInt(PlayerPrefsHandler::money), platform::Time::time());
    // Each report is flushed so that it is readable at once, even if the run is later cut short.
    out->flush();
    return !entered.rides || completed < *entered.rides;
  }
  const Manager* manager = Manager::Instance.Get();
  // A missing manager or tank is reported as fuel 0, which looks the same as an empty tank.
  const int fuel = manager && manager->refueling ? manager->refueling->RemainingFuelAmount() : 0;
  // Without a manager the other branch is taken, which prints "?" for the scene and 0 for the ride
  // and the fare.
  if (manager && SceneTable::Is(manager->sceneName, SceneKind::kCareer)) {
    *out << fmt::format(
        "level {} done: {} level {}, next {}, \"Money\" {}, \"CM_Levels\" {}, fuel {}\n", completed,
        manager->sceneName, levelPlayed, GameConstants::SelectedLevel,
        PlayerPrefs::GetInt(PlayerPrefsHandler::money),
        PlayerPrefs::GetInt(PlayerPrefsHandler::CM_Levels), fuel);
  } else {
    *out << fmt::format(
        "ride {} done: {} ride {}, \"Money\" {}, \"CompletedRides\" {}, \"FirstFiveRidesCount\" "
        "{}, fuel {}, fare {}\n",
        completed, manager ? manager->sceneName : std::string("?"),
        manager ? manager->payments.totalRides : 0, PlayerPrefs::GetInt(PlayerPrefsHandler::money),
        PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides),
        PlayerPrefs::GetInt(PlayerPrefsHandler::FirstFiveRidesCount), fuel,
        manager ? manager->payments.rideReward : 0);
  }
  out->flush();
  return !entered.rides || completed < *entered.rides;
}

}  // namespace busline
