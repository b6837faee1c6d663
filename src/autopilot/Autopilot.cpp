/*
 * Plays the game in the player's place through the same buttons, stick and pedals. Update presses
 * the panels' buttons after a reaction time and walks the driver to the bus; FixedUpdate picks a
 * route and passes it, with the traffic, to the route driver, which works the pedals. A route
 * leads to fuel first, then to a boost, then along the GPS line. Whereabouts describes the current
 * state in words. The instances, panels and pickups it reads may be absent or inactive, so each is
 * checked before use.
 */
#include "autopilot/Autopilot.h"
#include "autopilot/PickupAvoidance.h"

#include <algorithm>
#include <limits>
#include <random>

#include <fmt/format.h>

#include "platform/character/ThirdPersonUserControl.h"
#include "platform/character/WalkControls.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "rides/Driver.h"
#include "rides/Player.h"
#include "rides/RideSelectionManager.h"
#include "session/Refueling.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"
#include "world/GpsHandler.h"

namespace busline {

namespace {

// FixedUpdate binds a reference to this when there is no route, so it has to outlive the call; a
// local empty vector would not.
const std::vector<glm::vec3> kNoRoute;

glm::vec2 Flat(glm::vec3 v) {
  return {v.x, v.z};
}

// The driver while still on foot, else null.
const Driver* WalkingDriver() {
  const Driver* driver = Driver::Instance.Get();
  return driver && driver->isActiveAndEnabled() && !driver->triggerd ? driver : nullptr;
}

}  // namespace

void Autopilot::Awake() {
  Instance = this;
}

// The pedals and wheel of the bus in use, or null before it is bound.
platform::DrivingControls* Autopilot::BusControls() {
  const Player* bus = Player::Instance.Get();
  platform::CarController* car = bus ? bus->vehicleController.Get() : nullptr;
  return car ? car->controls.Get() : nullptr;
}

void Autopilot::OnEnable() {
  SetPlayerInputsEnabled(false);
}

// The pedals are let go before the player's inputs return, so that the autopilot's last commands
// do not carry over into the player's driving.
void Autopilot::OnDisable() {
  if (platform::DrivingControls* pedals = BusControls()) {
    pedals->Release();
  }
  SetPlayerInputsEnabled(true);
}

void Autopilot::SetPlayerInputsEnabled(bool value) const {
  for (const platform::Ref<platform::Component>& input : playerInputs) {
    // An input may have been destroyed since it was listed; its reference is then empty and is
    // skipped.
    if (input) {
      input->SetEnabled(value);
    }
  }
}

void Autopilot::Update() {
  PressShownButtons();
  WalkDriver();
}

void Autopilot::FixedUpdate() {
  platform::DrivingControls* pedals = BusControls();
  if (!pedals) {
    return;
  }
  // Pedals were found, so the bus and its controller exist: BusControls() reached them through the
  // same two references.
  const platform::CarController& car = *Player::Instance->vehicleController;
  // A bus that is inactive, locked or has its engine off gets its pedals released instead of a
  // route.
  if (!car.isActiveAndEnabled() || !car.canControl || !car.engineRunning()) {
    busDriver.Release(*pedals);
    return;
  }
  const std::vector<glm::vec3>* route = Route(car.transform().position());
  busDriver.Drive(car, *pedals, route ? *route : kNoRoute, cruiseSpeed, TrafficInView());
}

// Refills one member vector on each call, so the returned reference holds the current traffic just
// until the next call.
const std::vector<RouteDriver::Obstacle>& Autopilot::TrafficInView() {
  // Half the size of a car and of a walker, across and along the bus's way; a walker is given a
  // wider berth, as he may step aside any moment.
  constexpr glm::vec2 kCar{1.2f, 2.2f};
  constexpr glm::vec2 kWalker{1.0f, 0.35f};
  traffic.clear();
  const auto look = [&](const std::vector<platform::Ref<Movement>>& movers, glm::vec2 size,
                        bool people) {
    for (const platform::Ref<Movement>& mover : movers) {
      if (!mover || !mover->gameObject().activeInHierarchy()) {
        continue;
      }
      // Movers whose object is inactive were skipped above; one that is active with its Movement
      // switched off still stands in the way, and is listed with that flag set.
      traffic.push_back({mover->transform().position(), mover->Velocity(), size.x, size.y,
                         mover->transform().forward(), !mover->enabled(), people});
    }
  };
  look(cars, kCar, false);
  look(walkers, kWalker, true);
  return traffic;
}

std::string Autopilot::Control(const char* panelAndButton) const {
  return sceneName + "/" + panelAndButton;
}

// The reaction time is copied before each use, so a change to the setting takes effect at the next
// check.
bool Autopilot::Reacted(const std::string& control) {
  shown.reactionTime = reactionTime;
  return shown.Reacted(control);
}

bool Autopilot::PressAfterReaction(const std::string& control) {
  shown.reactionTime = reactionTime;
  return shown.PressAfterReaction(control);
}

// While the level panel's button is there, nothing else is pressed. Otherwise the first candidate
// that accepts a press ends this frame's work, so one frame presses at most one button.
void Autopilot::PressShownButtons() {
  const std::string next = Control("LevelComplete/Next");
  if (platform::Button::Find(next)) {
    if (!rideHeld && Reacted(next)) {
      // The ride is over once the player goes on from its panel: all of it is paid and stored.
      rideHeld = continueAfterRide && !continueAfterRide();
      if (!rideHeld) {
        PressAfterReaction(next);
      }
    }
    return;
  }
  for (const std::string& control : Candidates()) {
    if (PressAfterReaction(control)) {
      return;
    }
  }
}

// The order is the priority. A choice that does not apply yields an empty string, which is erased
// before the list is returned, so callers see control paths alone.
std::vector<std::string> Autopilot::Candidates() const {
  std::vector<std::string> candidates = {
      Control("Dialogue/Continue"),  // a passenger's line covers the panels until closed
      Control("TaskComplete/Next"),
      platform::Button::Find(Control("FuelRefill/DriveOn")) ? RefillChoice() : std::string(),
      watchVideos ? Control("FuelEmpty/Video") : Control("FuelEmpty/Fail"),
      watchVideos ? Control("ReviveTimer/Revive") : std::string(),
      restartAfterFailure ? Control("Failed/Restart") : std::string(),
      watchVideos ? Control("RewardOffer/Watch") : Control("RewardOffer/Close"),
      RideCardChoice(),
      Control("HUD/EngineStart"),
  };
  std::erase(candidates, std::string());
  return candidates;
}

// A tank that is not low drives on. A low one is filled with coins if allowed and the balance
// covers the price, an equal balance being enough; then by video; failing both, the bus drives on.
std::string Autopilot::RefillChoice() const {
  if (!FuelIsLow()) {
    return Control("FuelRefill/DriveOn");
  }
  if (spendCoins && MoneyManager::Balance() >= Tuning::kRefillPrice) {
    return Control("FuelRefill/RefillCoins");
  }
  return Control(watchVideos ? "FuelRefill/RefillVideo" : "FuelRefill/DriveOn");
}

std::string Autopilot::RideCardChoice() const {
  const RideSelectionManager* board = RideSelectionManager::Instance.Get();
  if (!board || !board->ridesPanel || !board->ridesPanel->activeInHierarchy()) {
    return {};
  }
  // The tutorial goes before the cards: while its panel is open, its accept button is the sole
  // choice here.
  if (board->tutorialPanel && board->tutorialPanel->activeInHierarchy()) {
    return board->tutorialAcceptBtn ? board->tutorialAcceptBtn->path() : std::string();
  }
  // The visible count is capped at the list's size, so the index chosen below stays inside
  // allRides.
  const int visible = std::min(board->VisibleCount(), static_cast<int>(board->allRides.size()));
  if (visible < 1) {
    return {};
  }
  const auto rides =
      static_cast<std::uint32_t>(StoredNumber::Count(PlayerPrefsHandler::CompletedRides));
  // This runs each frame while the reaction time passes, so the pick must not change between
  // calls. A fresh generator seeded with cardSeed plus the completed rides gives the same card
  // until a ride is completed. With seed 7 and 3 rides the generator starts from 10, and its first
  // draw modulo the visible count is the index. Without a seed the first card is taken.
  const auto wanted =
      cardSeed ? std::mt19937(*cardSeed + rides)() % static_cast<std::uint32_t>(visible) : 0u;
  const platform::GameObject* card = board->allRides[wanted].Get();
  // The button is matched by its place under the card, so the two lists need not share an order.
  for (const auto& accept : board->rideAcceptButtons) {
    if (card && accept && accept->transform().IsChildOf(card->transform())) {
      return accept->path();
    }
  }
  return {};
}

// The comparison is strict: with a tank of 100 and refuelBelow at 0.25, 25 left is not low and 24
// is. A missing tank, or one without capacity, is not low.
bool Autopilot::FuelIsLow() const {
  if (!tank || tank->fuelAmount <= 0) {
    return false;
  }
  return static_cast<float>(tank->RemainingFuelAmount()) <
         refuelBelow * static_cast<float>(tank->fuelAmount);
}

// Asks for the same means of payment as RefillChoice, so the bus does not head for a bay where it
// could do no more than drive on.
bool Autopilot::CanRefill() const {
  return watchVideos || (spendCoins && MoneyManager::Balance() >= Tuning::kRefillPrice);
}

void Autopilot::WalkDriver() {
  Driver* driver = Driver::Instance.Get();
  if (!driver || !driver->isActiveAndEnabled() || driver->triggerd ||
      !driver->sittingPointParticle) {
    return;
  }
  platform::ThirdPersonUserControl* walking = driver->thirdPersonUserControl.Get();
  platform::WalkControls* stick = walking ? walking->controls.Get() : nullptr;
  if (!stick || !walking->enabled()) {
    return;
  }
  // The marker at the driver's door is where a player is shown to walk.
  glm::vec3 way =
      driver->sittingPointParticle->transform().position() - driver->transform().position();
  way.y = 0.0f;
  // Within 5 cm the driver counts as arrived. Leaving here also keeps a zero-length vector from
  // normalize below, which would yield NaN.
  if (glm::length(way) < 0.05f) {
    stick->Release();
    return;
  }
  // The stick is read against the view the player sees the driver from.
  glm::vec3 forward(0.0f, 0.0f, 1.0f);
  if (const platform::Transform* view = walking->view.Get()) {
    // A view looking straight down has no horizontal forward, but its up vector still points up
    // the screen, so the sum keeps a direction. If the sum has no horizontal part either, world +z
    // stands in.
    const glm::vec3 facing = view->forward() + view->up();
    if (glm::length(Flat(facing)) > 1e-3f) {
      forward = glm::normalize(glm::vec3(facing.x, 0.0f, facing.z));
    }
  }
  // With forward (0, 0, 1) this is (1, 0, 0), so a marker lying towards +x gives the stick (1, 0),
  // full right.
  const glm::vec3 right(forward.z, 0.0f, -forward.x);
  const glm::vec3 wanted = glm::normalize(way);
  stick->SetMove({glm::dot(wanted, right), glm::dot(wanted, forward)});
}

// Measures in a straight line, not along roads. Empty and inactive places are passed over, a tie
// keeps the earlier place, and null means none was left.
const platform::GameObject* Autopilot::Nearest(
    const std::vector<platform::Ref<platform::GameObject>>& places, glm::vec3 position) {
  const platform::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& place : places) {
    if (place && place->activeInHierarchy() &&
        glm::distance(place->transform().position(), position) < best) {
      best = glm::distance(place->transform().position(), position);
      nearest = place.Get();
    }
  }
  return nearest;
}

// Reports the driver's position while he is on foot, and the bus's once he has reached it.
std::string Autopilot::Whereabouts() const {
  const Driver* driver = WalkingDriver();
  const Player* bus = Player::Instance.Get();
  const platform::Transform* where = driver ? &driver->transform()
                                     : bus  ? &bus->transform()
                                            : nullptr;
  const std::string position = where
                                   ? fmt::format("at ({:.0f}, {:.0f}, {:.0f})", where->position().x,
                                                 where->position().y, where->position().z)
                                   : std::string("nowhere (no driver, no bus)");
  return fmt::format("stood {} in {}, {}", position, sceneName,
                     enabled() ? Activity() : "switched off");
}

// Names the first thing that applies, in the order the update methods and Route use; a change of
// priority there has to be repeated here. It computes no path, so it tells the aim and not whether
// a way exists.
std::string Autopilot::Activity() const {
  if (rideHeld) {
    return "holding at the level panel";
  }
  for (const std::string& control : Candidates()) {
    if (platform::Button::Find(control)) {
      return fmt::format("about to press {}", control);
    }
  }
  if (WalkingDriver()) {
    return "walking the driver to the bus";
  }
  const Player* bus = Player::Instance.Get();
  const platform::CarController* car = bus ? bus->vehicleController.Get() : nullptr;
  if (!car || !car->isActiveAndEnabled() || !car->canControl || !car->engineRunning()) {
    return "waiting for a bus it can drive";
  }
  if (FuelIsLow() && CanRefill()) {
    return fmt::format("heading for fuel at {:.0f} km/h", car->speed());
  }
  if (const platform::GameObject* pickup =
          takeBoosts ? Nearest(boostPickups, car->transform().position()) : nullptr) {
    return fmt::format("heading for the boost pickup {} at {:.0f} km/h", pickup->name,
                       car->speed());
  }
  const GpsHandler* gps = gpsRoute.Get();
  if (!gps || !gps->Target || gps->points.empty()) {
    return fmt::format("without a route to drive, at {:.0f} km/h", car->speed());
  }
  return fmt::format("driving the GPS route at {:.0f} km/h, {:.0f} m from its end", car->speed(),
                     glm::distance(car->transform().position(), gps->points.back()));
}

// A low tank it could not refill leaves it on the route, to drive on as long as the fuel lasts.
const std::vector<glm::vec3>* Autopilot::Route(glm::vec3 position) {
  if (FuelIsLow() && CanRefill()) {
    const platform::GameObject* bay = Nearest(fuelBays, position);
    // The path is kept in a member because the caller receives a pointer to its corners. When no
    // bay is active or no path is found, the choice falls through to the boosts and the GPS line.
    if (bay && platform::NavMesh::CalculatePath(position, bay->transform().position(),
                                                platform::NavMesh::AllAreas, fuelPath)) {
      return AvoidingBoosts(&fuelPath.corners);
    }
  }
  // Returned without AvoidingBoosts, since this way is meant to run onto a pickup.
  if (const std::vector<glm::vec3>* toBoost = WayToBoost(position)) {
    return toBoost;
  }
  const GpsHandler* gps = gpsRoute.Get();
  // Null makes FixedUpdate drive with the empty route.
  if (!gps || !gps->Target || !gps->gameObject().activeInHierarchy()) {
    return nullptr;
  }
  return AvoidingBoosts(&gps->points);
}

const std::vector<glm::vec3>* Autopilot::WayToBoost(glm::vec3 position) {
  const platform::GameObject* pickup = takeBoosts ? Nearest(boostPickups, position) : nullptr;
  if (pickup && platform::NavMesh::CalculatePath(position, pickup->transform().position(),
                                                 platform::NavMesh::AllAreas, boostPath)) {
    return &boostPath.corners;
  }
  return nullptr;
}

// Hands the route back unchanged; its work is to set the places busDriver keeps off. The list is
// rebuilt on each call, so a pickup that has gone inactive no longer bends the way.
const std::vector<glm::vec3>* Autopilot::AvoidingBoosts(const std::vector<glm::vec3>* route) {
  if (takeBoosts) {
    busDriver.keepOff.clear();
    return route;
  }
  // The driver bends the way it finally takes, after keeping right or passing traffic, which
  // would otherwise lead it back into a kerb lane.
  busDriver.keepOff.clear();
  for (const auto& pickup : boostPickups) {
    if (pickup && pickup->activeInHierarchy()) {
      busDriver.keepOff.push_back({pickup->transform().position(), pickup->transform().forward()});
    }
  }
  return route;
}

}  // namespace busline
