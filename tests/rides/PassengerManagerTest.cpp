// The passenger dispatch on a scene with every pickup list filled: the first five rides, the
// nearer side's random points and the career level points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "rides/RideScene.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"

namespace busline::ridestest {
namespace {

using Points = std::vector<platform::Ref<platform::GameObject>>;

// Every point is built with sceneRider, who is in neither the female nor the male list. A test can
// therefore tell a point that was given a passenger by the dispatch from one that kept its own.
class PassengerManagerTest : public RideScene {
 protected:
  PassengerManagerTest() {
    // A fixed seed makes the random draws repeat from run to run, so the checks that every index
    // turns up do not pass or fail by luck.
    platform::Random::InitState(7);
    for (const char* name : {"Anna", "Beth"}) {
      female.push_back(MakePassenger(name));
      dispatch->passengersFemale.emplace_back(female.back().object);
    }
    for (const char* name : {"Carl", "Dave"}) {
      male.push_back(MakePassenger(name));
      dispatch->passengersMale.emplace_back(male.back().object);
    }
    // Must exist before the MakePoints calls, which hand it to every point.
    sceneRider = MakePassenger("SceneRider");
    dispatch->startFiveRides = MakePoints("Start", 5, {0.0f, 0.0f, 30.0f});
    // This list has ten points because the career levels use it up to index 9; the random rides
    // draw only from its first five.
    dispatch->northSideRides.highFarePickupPoints = MakePoints("NorthHigh", 10, {40, 0, 100});
    dispatch->northSideRides.lowFarePickupPoints = MakePoints("NorthLow", 5, {-40, 0, 100});
    dispatch->southSideRides.highFarePickupPoints = MakePoints("SouthHigh", 5, {40, 0, -100});
    dispatch->southSideRides.lowFarePickupPoints = MakePoints("SouthLow", 5, {-40, 0, -100});
  }

  // Points run along z at intervals of 10, each with one stand 4 to the side in x. NorthHigh3 is
  // at (40, 0, 130) and its passenger stands at (44, 0, 130).
  Points MakePoints(const std::string& prefix, int count, glm::vec3 first) {
    Points points;
    for (int i = 0; i < count; ++i) {
      const glm::vec3 position = first + glm::vec3(0.0f, 0.0f, 10.0f * static_cast<float>(i));
      PassengersPosition* point =
          MakePoint(prefix + std::to_string(i), position, GameScenario::Pick,
                    {position + glm::vec3(4.0f, 0.0f, 0.0f)}, {sceneRider});
      points.emplace_back(&point->gameObject());
    }
    return points;
  }

  // The index in `points` of the one active point, or -1 when none or several are.
  static int ActiveIndex(const Points& points) {
    int found = -1;
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (points[i]->activeSelf()) {
        if (found >= 0) {
          // A second active point makes the result -1, so a match on the index also proves that no
          // other point of this list is on.
          return -1;
        }
        found = static_cast<int>(i);
      }
    }
    return found;
  }

  static platform::GameObject* RiderOf(const platform::Ref<platform::GameObject>& point) {
    // Needs at least one entry, since front() on an empty vector is undefined; MakePoints gives
    // each point exactly one.
    return point->GetComponent<PassengersPosition>()->passengersAtCheckPoint.front().Get();
  }

  static bool IsIn(const std::vector<Passenger>& pool, platform::GameObject* passenger) {
    return std::any_of(pool.begin(), pool.end(),
                       [&](const Passenger& p) { return p.object == passenger; });
  }

  // A dispatched ride shows its point on the route and minimap and offers the engine start.
  void ExpectOffered(const platform::Ref<platform::GameObject>& point) {
    EXPECT_EQ(gps->Target.Get(), &point->transform());
    EXPECT_TRUE(gps->gameObject().activeSelf());
    EXPECT_TRUE(minimap->gameObject().activeSelf());
    EXPECT_TRUE(engineStartBtn->activeSelf());
    EXPECT_TRUE(bus.car->canControl);
  }

  // Tests that dispatch repeatedly call this before each ride. A point left on from the ride
  // before would make ActiveIndex return -1.
  void DeactivateAll() {
    for (const Points* list :
         {&dispatch->startFiveRides, &dispatch->northSideRides.highFarePickupPoints,
          &dispatch->northSideRides.lowFarePickupPoints,
          &dispatch->southSideRides.highFarePickupPoints,
          &dispatch->southSideRides.lowFarePickupPoints}) {
      for (const auto& point : *list) {
        point->SetActive(false);
      }
    }
  }

  std::vector<Passenger> female, male;
  Passenger sceneRider;
};

TEST_F(PassengerManagerTest, AFreshInstallationStartsWithTheFirstFixedPointAndAFemalePassenger) {
  BeginRideCycle();
  const Points& start = dispatch->startFiveRides;
  ASSERT_EQ(ActiveIndex(start), 0);
  ExpectOffered(start[0]);
  platform::GameObject* rider = RiderOf(start[0]);
  EXPECT_TRUE(IsIn(female, rider));
  // The passenger waits at the point's stand position.
  EXPECT_TRUE(rider->activeSelf());
  EXPECT_EQ(rider->transform().position(),
            start[0]->GetComponent<PassengersPosition>()->positions[0]->position());
  // -1 means that no index has been drawn; 0 could not serve, as it is a valid index.
  EXPECT_EQ(PassengerManager::previousRide, -1);
}

TEST_F(PassengerManagerTest, TheNextFourRidesUseTheFixedPointsInOrder) {
  // Starts at 1 because the test above covers count 0. The ride type alternates, so counts 1 and 3
  // expect a male passenger and 2 and 4 a female one.
  for (int count = 1; count < 5; ++count) {
    SCOPED_TRACE(count);
    DeactivateAll();
    platform::PlayerPrefs::SetInt(PlayerPrefsHandler::FirstFiveRidesCount, count);
    const int rideType = count % 2;
    dispatch->SelectRide(rideType);
    EXPECT_EQ(dispatch->startRidesCount, count);
    ASSERT_EQ(ActiveIndex(dispatch->startFiveRides), count);
    ExpectOffered(dispatch->startFiveRides[static_cast<std::size_t>(count)]);
    EXPECT_TRUE(IsIn(rideType == 0 ? female : male, RiderOf(dispatch->startFiveRides[count])));
    EXPECT_EQ(PassengerManager::previousRide, -1) << "the fixed rides draw no index";
  }
}

struct SideCase {
  std::string name;
  // At 10 the bus is 140 from the north station and 160 from the south one, so north is nearer.
  float busZ;  // the stations stand at z = ±150
  int rideType;
  int side;  // 0 north, 1 south
};

class RandomRideTest : public PassengerManagerTest,
                       public ::testing::WithParamInterface<SideCase> {};

TEST_P(RandomRideTest, LaterRidesDrawFromTheNearerSideNeverRepeatingAnIndex) {
  const SideCase& ride = GetParam();
  // The fixed rides use counts 0 to 4, so 5 is the first count that leads to a random draw.
  platform::PlayerPrefs::SetInt(PlayerPrefsHandler::FirstFiveRidesCount, 5);
  PlaceBus({0.0f, 0.0f, ride.busZ});
  const RidesChoice& rides = ride.side == 1 ? dispatch->southSideRides : dispatch->northSideRides;
  // Ride type 0 goes with the high fare list and a female passenger, type 1 with the low fare list
  // and a male one.
  const Points& expected =
      ride.rideType == 0 ? rides.highFarePickupPoints : rides.lowFarePickupPoints;
  EXPECT_EQ(dispatch->GetNearPoint(), ride.side);
  // No index equals -1, so the first draw is free to be any of the five.
  int previous = -1;
  std::vector<bool> used(5, false);
  for (int draw = 0; draw < 40; ++draw) {
    SCOPED_TRACE(draw);
    DeactivateAll();
    dispatch->SelectRide(ride.rideType);
    const int index = ActiveIndex(expected);
    ASSERT_GE(index, 0) << "the point is not on the nearer side's list for this ride type";
    // Matters most for the north high fare list, which holds ten points; the other lists have only
    // five.
    ASSERT_LT(index, 5) << "only the first five points of a list are drawn";
    EXPECT_NE(index, previous);
    EXPECT_EQ(PassengerManager::previousRide, index);
    EXPECT_TRUE(IsIn(ride.rideType == 0 ? female : male, RiderOf(expected[index])));
    ExpectOffered(expected[static_cast<std::size_t>(index)]);
    used[static_cast<std::size_t>(index)] = true;
    previous = index;
  }
  // Avoiding the last index alone could be met by switching between two points, so all five must
  // have come up within the 40 draws.
  EXPECT_EQ(std::count(used.begin(), used.end(), true), 5);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Sides, RandomRideTest,
                         ::testing::Values(SideCase{"SouthLowFare", -100.0f, 1, 1},
                                           SideCase{"NorthHighFare", 100.0f, 0, 0},
                                           SideCase{"NorthLowFare", 10.0f, 1, 0},
                                           // Exactly as far from both stations: the south side.
                                           SideCase{"TieGoesSouth", 0.0f, 0, 1}),
                         [](const auto& test) { return test.param.name; });

TEST_F(PassengerManagerTest, CareerLevelsUpToNineUseTheirOwnPointWithTheScenesPassengers) {
  const Points& career = dispatch->northSideRides.highFarePickupPoints;
  // The first, a middle and the last level with a point of its own; the level number is used
  // directly as the index.
  for (int level : {0, 4, 9}) {
    SCOPED_TRACE(level);
    DeactivateAll();
    manager->payments.levelNo = level;
    dispatch->SelectLevelRide();
    ASSERT_EQ(ActiveIndex(career), level);
    ExpectOffered(career[static_cast<std::size_t>(level)]);
    // Unlike SelectRide, a career ride leaves the point's own passenger in place.
    EXPECT_EQ(RiderOf(career[static_cast<std::size_t>(level)]), sceneRider.object);
  }
  // Had the levels been stored, the value would now be 9, from the last one played.
  EXPECT_EQ(GameConstants::PreviousCareerLevel, 0) << "fixed levels store nothing";
}

TEST_F(PassengerManagerTest, CareerLevelsFromTenDrawAPointOtherThanTheStoredOne) {
  const Points& career = dispatch->northSideRides.highFarePickupPoints;
  // A stored index of 3 makes the rule apply from the very first draw.
  GameConstants::PreviousCareerLevel = 3;
  std::vector<bool> used(10, false);
  for (int draw = 0; draw < 60; ++draw) {
    SCOPED_TRACE(draw);
    DeactivateAll();
    // Read before SelectLevelRide, which overwrites it with the new index.
    const int stored = GameConstants::PreviousCareerLevel;
    // Levels 10, 11 and 12 in turn, all past the last index of the ten-point list, so the level
    // cannot serve as the index here.
    manager->payments.levelNo = 10 + draw % 3;
    dispatch->SelectLevelRide();
    const int index = ActiveIndex(career);
    ASSERT_GE(index, 0);
    EXPECT_NE(index, stored);
    EXPECT_EQ(GameConstants::PreviousCareerLevel, index);
    ExpectOffered(career[static_cast<std::size_t>(index)]);
    used[static_cast<std::size_t>(index)] = true;
  }
  EXPECT_EQ(std::count(used.begin(), used.end(), true), 10);
}

TEST_F(PassengerManagerTest, TheSceneControlSetsTheRouteTarget) {
  // No ride is dispatched in this test, so the station can only become the target through the call
  // below.
  platform::Transform& station = *dispatch->southStation;
  dispatch->GPSTaregt(&station);
  EXPECT_EQ(gps->Target.Get(), &station);
}

}  // namespace
}  // namespace busline::ridestest
