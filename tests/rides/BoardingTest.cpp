// Boarding and alighting through the engine: the bus rolls into a point's trigger on real
// physics, passengers walk to the door, take their seats, step out and walk to the drop position.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "rides/RideScene.h"
#include "session/LevelManager.h"
#include "state/PlayerPrefsHandler.h"
#include "world/UpdateGPS.h"

namespace busline::ridestest {
namespace {

constexpr glm::vec3 kPickup{0.0f, 0.0f, 40.0f};
constexpr glm::vec3 kDrop{60.0f, 0.0f, 40.0f};
constexpr float kWalkDistance = 6.0f;

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
  return glm::all(glm::epsilonEqual(a, b, tolerance));
}

bool SameRotation(glm::quat a, glm::quat b) {
  return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f;
}

// A ride from a pickup point in front of the bus to a drop point, with the passengers standing
// kWalkDistance and more to the right of where the bus door will be.
class BoardingTest : public RideScene {
 protected:
  BoardingTest() {
    platform::Random::InitState(3);
    anna = MakePassenger("Anna");
    dispatch->passengersFemale.emplace_back(anna.object);
    dispatch->passengersMale.emplace_back(anna.object);
  }

  // The first stand position is kWalkDistance from the door point, the next ones further out.
  PassengersPosition* MakePickup(const std::vector<Passenger>& riders) {
    std::vector<glm::vec3> stands;
    for (std::size_t i = 0; i < riders.size(); ++i) {
      stands.push_back(DoorOfBusAt(kPickup) +
                       glm::vec3(kWalkDistance + 2.0f * static_cast<float>(i), 0.0f, 0.0f));
    }
    pickup = MakePoint("Pickup", kPickup, GameScenario::Pick, stands, riders);
    drop = MakePoint("DropPoint", kDrop, GameScenario::Drop, stands, riders);
    drop->dropPosition->SetPosition(DoorOfBusAt(kDrop) + glm::vec3(4.0f, 0.0f, 0.0f));
    auto* route = pickup->gameObject().AddComponent<UpdateGPS>();
    route->destinationpPoint = &drop->gameObject();
    route->gpsHandler = dispatch->gpsHandler;
    return pickup;
  }

  // The open-world flow up to the offered ride: the dispatch activates the pickup point.
  void OfferRide() {
    dispatch->startFiveRides.assign(5, &pickup->gameObject());
    BeginRideCycle();
    ASSERT_TRUE(pickup->gameObject().activeSelf());
  }

  // Lets the bus roll into the point at `bay` at 8 m/s from 20 m before it; true once it is
  // taken there (the controls go off).
  bool RollInto(glm::vec3 bay) {
    PlaceBus(bay - glm::vec3(0.0f, 0.0f, 20.0f));
    engine.RunFor(3 * kFrame);  // the bus settles where it was put
    bus.body->SetVelocity({0.0f, 0.0f, 8.0f});
    return RunUntil([&] { return !bus.car->canControl; }, 5.0f);
  }

  // Runs until boarding passenger `p` walks, and returns the time it set off.
  float WaitForWalk(const Passenger& p) {
    EXPECT_TRUE(RunUntil([&] { return !p.boarding->Arrived(); }, 3.0f));
    return platform::Time::time();
  }

  bool Seated(const Passenger& p) const {
    return !p.object->activeSelf() && p.object->transform().parent() == &bus.root->transform();
  }

  Passenger anna;
  PassengersPosition* pickup = nullptr;
  PassengersPosition* drop = nullptr;
};

TEST_F(BoardingTest, TheBusStopsDeadAndStandsExactlyInThePoint) {
  MakePickup({anna});
  OfferRide();
  platform::Transform& point = pickup->transform();
  point.SetRotation(glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)));
  bus.car->StartEngine();
  ASSERT_TRUE(RollInto(kPickup));
  EXPECT_LT(glm::length(bus.body->velocity()), 1e-3f);
  EXPECT_EQ(bus.body->drag, Player::kBayDrag);
  EXPECT_TRUE(Near(bus.root->transform().position(), point.position()));
  EXPECT_TRUE(SameRotation(bus.root->transform().rotation(), point.rotation()));
  EXPECT_EQ(bus.car->maxEngineVolume, 0.0f);
  EXPECT_EQ(bus.car->minEngineVolume, 0.0f);
  EXPECT_TRUE(Fading());
  EXPECT_FALSE(Refueling::ConsumingFuel);
  EXPECT_EQ(manager->respawnPosition.Get(), &point);
  EXPECT_EQ(LevelManager::passengerCount, 1);
  // The point is busy: markers hidden, trigger disarmed.
  EXPECT_FALSE(pickup->toDisableObjects[0]->activeSelf());
  EXPECT_FALSE(pickup->gameObject().GetComponent<platform::BoxCollider>()->enabled());
  // And the bus stays where it was set.
  engine.RunFor(0.5f);
  EXPECT_TRUE(Near(bus.root->transform().position(), point.position(), 0.05f));
}

TEST_F(BoardingTest, APassengerWalksToTheDoorASecondAfterTheBusArrivesAndTakesASeat) {
  MakePickup({anna});
  OfferRide();
  const glm::vec3 stand = pickup->positions[0]->position();
  EXPECT_EQ(anna.object->transform().position(), stand);
  ASSERT_TRUE(RollInto(kPickup));
  const float arrivedAt = platform::Time::time();

  // One frame later the cut scene camera takes over.
  engine.Step(kFrame);
  EXPECT_FALSE(vehicleCam->activeSelf());
  EXPECT_FALSE(drivingControls->activeSelf());
  EXPECT_TRUE(cutSceneCamEnter->activeSelf());
  // The passenger waits for a second after that frame.
  engine.RunFor(1.0f - 2 * kFrame);
  EXPECT_TRUE(anna.boarding->Arrived());
  EXPECT_EQ(anna.object->transform().position(), stand);

  const float walkStart = WaitForWalk(anna);
  EXPECT_NEAR(walkStart - arrivedAt, 1.0f + kFrame, 1.5f * kFrame);
  EXPECT_TRUE(anna.animator->GetBool("Move"));
  EXPECT_FALSE(anna.animator->GetBool("Sit"));
  EXPECT_TRUE(anna.capsule->isTrigger);
  // The pickup point is done; the drop point waits with the same passenger, and the route leads
  // there.
  EXPECT_FALSE(pickup->gameObject().activeSelf());
  EXPECT_TRUE(drop->gameObject().activeSelf());
  EXPECT_EQ(drop->passengersAtCheckPoint[0].Get(), anna.object);
  EXPECT_EQ(gps->Target.Get(), &drop->transform());

  // Six units at 1.2 per second: at the door (within 0.15) just before five seconds.
  engine.RunFor(4.8f - kFrame);
  EXPECT_TRUE(anna.object->activeSelf()) << "arrived too early";
  ASSERT_TRUE(RunUntil([&] { return Seated(anna); }, 0.2f)) << "not at the door in 5 s";

  EXPECT_TRUE(Near(anna.object->transform().position(), bus.seatPoints[0]->position()));
  EXPECT_TRUE(anna.animator->GetBool("Sit"));
  EXPECT_FALSE(anna.animator->GetBool("Bend"));
  EXPECT_TRUE(Fading());
  // The bus is handed back.
  EXPECT_TRUE(vehicleCam->activeSelf());
  EXPECT_FALSE(cutSceneCamEnter->activeSelf());
  EXPECT_FALSE(cutSceneCamExit->activeSelf());
  EXPECT_TRUE(drivingControls->activeSelf());
  EXPECT_TRUE(bus.car->canControl);
  EXPECT_FLOAT_EQ(bus.body->drag, Player::kDrivingDrag);
  EXPECT_FLOAT_EQ(bus.car->maxEngineVolume, 0.35f);
  EXPECT_FLOAT_EQ(bus.car->minEngineVolume, 0.3f);
  EXPECT_TRUE(Refueling::ConsumingFuel);
  EXPECT_EQ(Interstitials("DayScene_OnRidePick"), 1);
}

TEST_F(BoardingTest, APointIgnoresAnythingButTheBus) {
  MakePickup({anna});
  OfferRide();
  platform::GameObject* car = platform::GameObject::Create("TrafficCar");
  car->tag = "TrafficCar";
  car->transform().SetPosition(kPickup + glm::vec3(0.0f, 1.5f, -10.0f));
  car->AddComponent<platform::BoxCollider>()->size = {2.0f, 1.5f, 4.0f};
  auto* carBody = car->AddComponent<platform::Rigidbody>();
  carBody->useGravity = false;
  carBody->SetVelocity({0.0f, 0.0f, 5.0f});
  engine.RunFor(3.0f);
  ASSERT_GT(car->transform().position().z, kPickup.z + 2.0f) << "the car never crossed the point";
  EXPECT_TRUE(pickup->gameObject().activeSelf());
  EXPECT_TRUE(pickup->toDisableObjects[0]->activeSelf());
  EXPECT_TRUE(pickup->gameObject().GetComponent<platform::BoxCollider>()->enabled());
  EXPECT_TRUE(anna.boarding->Arrived());
  EXPECT_EQ(anna.object->transform().position(), pickup->positions[0]->position());
  EXPECT_FALSE(cutSceneCamEnter->activeSelf());
}

TEST_F(BoardingTest, APassengerGetsOffTurnedLikeTheDoorAndWalksToTheDropPosition) {
  MakePickup({anna});
  SeatInBus(anna, 1);
  bus.door->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  drop->gameObject().SetActive(true);
  ASSERT_TRUE(RollInto(kDrop));
  EXPECT_EQ(LevelManager::passengerCount, 1);

  engine.Step(kFrame);
  EXPECT_TRUE(cutSceneCamExit->activeSelf());
  EXPECT_FALSE(vehicleCam->activeSelf());
  EXPECT_FALSE(drop->gameObject().activeSelf());
  ASSERT_TRUE(anna.object->activeSelf());
  EXPECT_TRUE(Near(anna.object->transform().position(), bus.seatPoints[1]->position()));
  EXPECT_TRUE(anna.animator->GetBool("Bend"));

  // Steps out to the door without turning, and is handed over 1.0 short of the door point.
  const glm::quat doorFacing = bus.door->rotation();
  ASSERT_TRUE(RunUntil([&] { return !anna.stepOut->enabled(); }, 5.0f));
  EXPECT_TRUE(SameRotation(anna.object->transform().rotation(), doorFacing));
  const float handOver = glm::distance(anna.object->transform().position(), bus.door->position());
  EXPECT_LT(handOver, MoveOutFromVehicle::kHandOverDistance);
  EXPECT_GT(handOver, MoveOutFromVehicle::kHandOverDistance - 1.5f * kFrame - 1e-4f);
  EXPECT_EQ(anna.object->transform().parent(), parentPassenger);
  EXPECT_TRUE(anna.walkAway->enabled());
  EXPECT_FALSE(anna.walkAway->Arrived());

  // Walks, facing it, to the drop position; then the ride is over.
  engine.Step(kFrame);
  const glm::vec3 toDrop = drop->dropPosition->position() - anna.object->transform().position();
  EXPECT_GT(glm::dot(anna.object->transform().forward(), glm::normalize(toDrop)), 0.99f);
  ASSERT_TRUE(RunUntil([&] { return !anna.object->activeSelf(); }, 10.0f));
  EXPECT_EQ(anna.object->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(anna.object->transform().parent(), parentPassenger);
  EXPECT_FALSE(anna.capsule->isTrigger);
  EXPECT_TRUE(Fading());
  EXPECT_EQ(LevelSuccessCount(), 1);
  EXPECT_FALSE(bus.car->engineRunning());
  engine.RunFor(2.2f);
  EXPECT_TRUE(levelCompletePanel->activeSelf());
}

TEST_F(BoardingTest, TwoPassengersBoardInArrivalOrderAndTheRideIsPaidOnce) {
  Passenger beth = MakePassenger("Beth");
  MakePickup({anna, beth});
  // The dispatch's only female passenger is Anna, so she stays entry 0 beside Beth.
  OfferRide();
  ASSERT_TRUE(beth.object->activeSelf());
  ASSERT_TRUE(RollInto(kPickup));

  // Anna stands nearer: she takes seat 0, Beth seat 1, and the bus comes back only with Beth.
  ASSERT_TRUE(RunUntil([&] { return Seated(anna); }, 8.0f));
  EXPECT_FALSE(bus.car->canControl);
  EXPECT_EQ(Interstitials("DayScene_OnRidePick"), 0);
  ASSERT_TRUE(RunUntil([&] { return Seated(beth); }, 3.0f));
  EXPECT_TRUE(Near(anna.object->transform().position(), bus.seatPoints[0]->position()));
  EXPECT_TRUE(Near(beth.object->transform().position(), bus.seatPoints[1]->position()));
  EXPECT_TRUE(bus.car->canControl);
  EXPECT_EQ(Interstitials("DayScene_OnRidePick"), 1);

  // Both get off at the drop point; the second arrival completes the ride.
  ASSERT_TRUE(drop->gameObject().activeSelf());
  ASSERT_TRUE(RollInto(kDrop));
  engine.RunFor(2 * kFrame);
  ASSERT_TRUE(anna.object->activeSelf() && beth.object->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !anna.object->activeSelf(); }, 15.0f));
  EXPECT_TRUE(beth.object->activeSelf());
  EXPECT_EQ(LevelSuccessCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return !beth.object->activeSelf(); }, 5.0f));
  EXPECT_EQ(LevelSuccessCount(), 1);
  engine.RunFor(2.5f);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(PlayerPrefsHandler::money), 250 + 75);
  EXPECT_EQ(platform::PlayerPrefs::GetInt(PlayerPrefsHandler::CompletedRides), 1);
}

TEST_F(BoardingTest, APickupPointUsedAgainBoardsItsNewPassenger) {
  Passenger carl = MakePassenger("Carl");
  dispatch->passengersMale = {carl.object};
  MakePickup({anna});
  OfferRide();
  ASSERT_TRUE(RollInto(kPickup));
  ASSERT_TRUE(RunUntil([&] { return Seated(anna); }, 8.0f));

  // The next ride sends the bus back to the same point for a male passenger.
  PlaceBus(kPickup - glm::vec3(0.0f, 0.0f, 30.0f));
  engine.Step(kFrame);
  dispatch->SetPassengerAtCheckPoint(&pickup->gameObject(), 1);
  ASSERT_EQ(pickup->moveTowardsVehicle.size(), 1u);
  EXPECT_EQ(pickup->moveTowardsVehicle[0].Get(), carl.boarding);
  EXPECT_EQ(carl.object->transform().position(), pickup->positions[0]->position());
  ASSERT_TRUE(RollInto(kPickup));
  ASSERT_TRUE(RunUntil([&] { return Seated(carl); }, 8.0f));
  EXPECT_TRUE(Near(carl.object->transform().position(), bus.seatPoints[1]->position()));
  EXPECT_TRUE(Seated(anna));
  EXPECT_TRUE(Near(anna.object->transform().position(), bus.seatPoints[0]->position()));
  EXPECT_EQ(Interstitials("DayScene_OnRidePick"), 2);
}

}  // namespace
}  // namespace busline::ridestest
