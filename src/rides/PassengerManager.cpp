/*
 * Picks where the next passenger waits and sends the player there. Open-world rides and career
 * levels choose a pickup point in different ways, then both activate it, aim the route at it and,
 * as the last step, ask the RideSession for the driving controls. Open-world rides also put a
 * drawn passenger into the point, while career points keep the passengers they already hold.
 */
#include "rides/PassengerManager.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>

#include "audio/SoundBase.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "rides/PassengersPosition.h"
#include "rides/RideSession.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"
#include "world/GpsHandler.h"

namespace busline {

namespace {

constexpr int kFirstRides = 5;
constexpr int kRandomPoints = 5;  // the first five of each open-world list
constexpr int kCareerPoints = 10;
constexpr int kLastFixedCareerLevel = 9;

// A draw in [0, count) other than `previous`.
int DrawOtherThan(int count, int previous) {
  // Needs a count of at least 2, or a previous of 0 would be redrawn forever. A previous of -1
  // rules nothing out.
  int drawn = platform::Random::Range(0, count);
  while (drawn == previous) {
    drawn = platform::Random::Range(0, count);
  }
  return drawn;
}

platform::GameObject& PointAt(const std::vector<platform::Ref<platform::GameObject>>& points,
                              int index) {
  // Only the upper end and the reference are checked, so callers must pass an index of 0 or more.
  assert(index < static_cast<int>(points.size()) && points[index] &&
         "PassengerManager: a pickup list is shorter than the dispatch needs (five points per "
         "open-world list and for the first rides, ten north high-fare points for the career)");
  return *points[index];
}

}  // namespace

void PassengerManager::Awake() {
  if (!Instance) {
    Instance = this;
  }
  // A static outlives the scene, so the last draw is cleared here.
  previousRide = -1;
}

void PassengerManager::SelectRide(int rideType) {
  if (SoundBase::_instance) {
    SoundBase::_instance->ClickActionSound();
  }
  // Counts 0 to 4 take the introductory points in order; from 5 on the point is drawn at random.
  startRidesCount =
      StoredNumber::Read(PlayerPrefsHandler::FirstFiveRidesCount, 0, Tuning::kIntroductoryRides);
  platform::GameObject& point = startRidesCount < kFirstRides
                                    ? PointAt(startFiveRides, std::max(startRidesCount, 0))
                                    : RandomOpenWorldPoint(rideType);
  SetPassengerAtCheckPoint(&point, rideType);
  ShowRouteTo(point);
  RideSession::Instance->TurnDrivingControlsOn();
}

platform::GameObject& PassengerManager::RandomOpenWorldPoint(int rideType) {
  const int side = GetNearPoint();
  // One memory serves all four lists: after index 3 on one side, index 3 is skipped on the other
  // side too.
  previousRide = DrawOtherThan(kRandomPoints, previousRide);
  const RidesChoice& rides = side == 1 ? southSideRides : northSideRides;
  return PointAt(rideType != 0 ? rides.lowFarePickupPoints : rides.highFarePickupPoints,
                 previousRide);
}

void PassengerManager::SelectLevelRide() {
  const int level = RideSession::Instance->LevelNumber();
  int index = level;
  // Levels 0 to 9 use the point of the same index; level 10 and up draw from those ten, never the
  // same index twice running.
  if (level > kLastFixedCareerLevel) {
    index = DrawOtherThan(kCareerPoints, GameConstants::PreviousCareerLevel);
    GameConstants::PreviousCareerLevel = index;
  }
  platform::GameObject& point = PointAt(northSideRides.highFarePickupPoints, std::max(index, 0));
  point.SetActive(true);
  ShowRouteTo(point);
  RideSession::Instance->TurnDrivingControlsOn();
}

void PassengerManager::GPSTaregt(platform::Transform* target) {
  gpsHandler->Target = target;
}

int PassengerManager::GetNearPoint() const {
  const glm::vec3 bus = vehicleCurrentPosition->position();
  const float north = glm::distance(bus, northStation->position());
  const float south = glm::distance(bus, southStation->position());
  return north < south ? 0 : 1;
}

void PassengerManager::SetPassengerAtCheckPoint(platform::GameObject* checkPoint, int ride) {
  const std::vector<platform::Ref<platform::GameObject>>& pool =
      ride != 0 ? passengersMale : passengersFemale;
  assert(!pool.empty() && "PassengerManager: give both passenger pools at least one passenger");
  const int drawn = platform::Random::Range(0, static_cast<int>(pool.size()));
  passengersPosition = checkPoint->GetComponent<PassengersPosition>();
  assert(passengersPosition && !passengersPosition->passengersAtCheckPoint.empty() &&
         "PassengerManager: an open-world pickup point needs a PassengersPosition with at least "
         "one passenger entry");
  // Only the first entry is replaced, and before activation, so whatever activation runs already
  // finds this passenger.
  passengersPosition->passengersAtCheckPoint.front() = pool[drawn];
  checkPoint->SetActive(true);
  gpsHandler->Target = &checkPoint->transform();
}

void PassengerManager::ShowRouteTo(platform::GameObject& point) {
  // The target is set first so that the route never becomes active with the last ride's target.
  gpsHandler->Target = &point.transform();
  gpsHandler->gameObject().SetActive(true);
  mapCamera->SetActive(true);
}

}  // namespace busline
