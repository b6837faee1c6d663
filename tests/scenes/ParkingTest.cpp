// The scene "Parking" as the player meets it: a random yard level entered as the garage enters it,
// the bay trigger, the pay and the panels, the ways out and the boosts, and the autopilot parking
// by driving; headless over the real store, physics and the recording ad kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "audio/MusicBase.h"
#include "autopilot/ParkingAutopilot.h"
#include "parking/ParkingManager.h"
#include "parking/VehicleController.h"
#include "platform/core/Random.h"
#include "platform/nav/LineRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsListener.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/PlayerDrivingInput.h"
#include "platform/vehicle/ShowcaseCamera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "scenes/DrivingSceneFixture.h"
#include "session/RewardedBoost.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "town/TargetMarker.h"
#include "town/YardBuilder.h"
#include "world/CameraSettings.h"
#include "world/GpsHandler.h"
#include "world/MapLookAtCamera.h"
#include "world/SpeedHandler.h"

namespace busline::scenetest {
namespace {

using platform::PlayerPrefs;

// Plays the yard level through its live objects: a test sets stored values and the ad kit's
// behaviour, enters the level, steps the engine and reads back what the player would see and what
// was stored. EnterParking loads the scene and hands over its manager through NextLevel; Bus and
// Pedals reach the current bus through that manager. DriveIntoTheBay brings the bay to the bus,
// and Complete goes on from there to the counted-up success panel. Preferences, GameConstants and
// the static Instance pointers are shared by the levels of one test, so values a level reads at
// its start must be set before it is entered.
constexpr const char* kScene = "Parking";

// What the bus met: the fastest it hit anything standing in the level's obstacles.
class ObstacleContacts : public platform::Component, public platform::PhysicsListener {
 public:
  // Must be set before driving; while it is empty Note counts nothing.
  platform::Ref<platform::Transform> obstacles;
  // In metres per second, taken from the relative velocity; it is used only to explain a failed
  // run.
  float hardest = 0.0f;
  // Counts callbacks and not separate hits: one touch that lasts adds one on entry and more while
  // it stays.
  int contacts = 0;

  // Enter and stay both go to Note, so a bus that leans on an obstacle is noticed as well as one
  // that strikes it.
  void OnCollisionEnter(const platform::Collision& collision) override { Note(collision); }
  void OnCollisionStay(const platform::Collision& collision) override { Note(collision); }

 private:
  void Note(const platform::Collision& collision) {
    const platform::Transform* parent = collision.transform().parent();
    // Only direct children of the container count, so touching the ground or a wall that hangs
    // elsewhere in the scene does not spoil the run.
    if (obstacles && parent == obstacles.Get()) {
      ++contacts;
      hardest = std::max(hardest, glm::length(collision.relativeVelocity));
    }
  }
};

class ParkingTest : public DrivingSceneFixture {
 protected:
  // The manager standing before the load is remembered so that NextLevel can tell the new one from
  // it. In a test that enters several levels the old one is still registered at this moment; on
  // the first entry the pointer may be null, and then the first manager to appear is accepted.
  ParkingManager& EnterParking(int bus = 0) {
    const ParkingManager* before = ParkingManager::Instance.Get();
    HeadlessSession::EnterLikeTheGarage(kScene, 0, bus);
    return NextLevel(before);
  }

  // The level that replaces `before` once it has started.
  ParkingManager& NextLevel(const ParkingManager* before) {
    // Built while the old level still stands, the new controller never takes the old one's place.
    EXPECT_TRUE(RunUntil(
        [&] { return ParkingManager::Instance && ParkingManager::Instance.Get() != before; },
        5.0f));
    engine.Step(kFrame);  // the level's start
    return *ParkingManager::Instance;
  }

  // Looked up through the manager on each call, because a vehicle change swaps the controller. A
  // reference kept from before the change stays with the former bus.
  static platform::Transform& Bus(ParkingManager& parking) {
    return parking.vehicleController->transform();
  }

  // The pedals of the bus in use, with the player's keys and buttons off them.
  static platform::DrivingControls& Pedals(ParkingManager& parking) {
    // The component that reads the player's input is switched off on this bus object only; after a
    // vehicle change Pedals has to be called again for the new one.
    platform::GameObject& bus = Bus(parking).gameObject();
    bus.GetComponent<platform::PlayerDrivingInput>()->SetEnabled(false);
    return *parking.vehicleController->controls;
  }

  // Puts the bay round the bus standing where it is, as if the bus had been driven in; the bay
  // is turned and raised, so that the snap has something to do.
  void DriveIntoTheBay(ParkingManager& parking) {
    platform::Transform& bus = Bus(parking);
    // The bay lands 1.80 m away on the ground (1.0 and 1.5 along x and z), 0.6 m up and 20 degrees
    // round. Moving the bay instead of the bus leaves the height and heading of the bus as they
    // were, so a test can tell what the snap itself changed.
    parking.FinalParkingObject->SetPositionAndRotation(
        bus.position() + glm::vec3(1.0f, 0.6f, 1.5f),
        bus.rotation() * glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)));
  }

  // Parks and runs until the success panel's figures have been counted up.
  void Complete(ParkingManager& parking) {
    DriveIntoTheBay(parking);
    // A failing ASSERT leaves only this helper and not the calling test, so the checks after a
    // failed Complete still run and may report errors that merely follow from this one.
    ASSERT_TRUE(RunUntil([] { return Shown("Parking/LevelComplete/Next"); }, 5.0f));
    // A condition that never holds turns RunUntil into a plain wait, and its false result is
    // ignored on purpose. The figures begin to count two seconds after the panel opens, so three
    // seconds leave one for the counting.
    RunUntil([] { return false; }, 3.0f);
  }

  static std::string Text(const platform::Ref<platform::Text>& text) { return text->text; }

  // Height is left out because the things compared stand at different levels, such as the beacon
  // far above its bay. Points 1.0, 0.6 and 1.5 m apart along x, y and z are 1.80 m apart here,
  // where the full distance is 1.90 m.
  static float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }

  // The yard's boost pickup of `type`, as the scene placed it.
  static RewardedBoost* PickupOf(BoostType type) {
    // The autopilot's own list is searched, whether or not it is driving. Empty entries and
    // objects without a RewardedBoost are passed over, while a switched-off pickup is still found,
    // which lets a test check that an offer is hidden.
    for (const auto& pickup : ParkingAutopilot::Instance->boostPickups) {
      auto* boost = pickup ? pickup->GetComponent<RewardedBoost>() : nullptr;
      if (boost && boost->boostType == type) {
        return boost;
      }
    }
    // A null result means the yard has no such pickup; callers either assert on it first or rely
    // on the yard having both kinds.
    return nullptr;
  }

  // Stands the bus a few metres short of `pickup` on the yard's side, facing it, and drives it
  // in with the throttle.
  void DriveThrough(ParkingManager& parking, const RewardedBoost& pickup) {
    const auto* hull = Bus(parking).gameObject().GetComponent<platform::BoxCollider>();
    const glm::vec3 at = pickup.transform().position();
    // The yard's side is taken as the direction from the pickup to the world origin, so the pickup
    // must not stand at x = 0, z = 0, where there is no direction to normalise. For a pickup at
    // (30, 40) in x and z it is (-0.6, -0.8).
    const glm::vec3 toYard = glm::normalize(glm::vec3(-at.x, 0.0f, -at.z));
    // Half the hull's length plus 4 m puts the front 4 m short of the pickup's centre. With a hull
    // 10 m long and a pickup at (30, 40), the bus stands 9 m off at (24.6, 32.8). The yaw is
    // atan2(0.6, 0.8), about 36.9 degrees, which turns +z back towards the pickup.
    Bus(parking).SetPositionAndRotation(
        at + toYard * (hull->size.z / 2.0f + 4.0f),
        glm::angleAxis(std::atan2(-toYard.x, -toYard.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Speed left from earlier driving would carry the bus off in its old heading.
    parking.vehicleRigidbody->SetVelocity(glm::vec3(0.0f));
    Pedals(parking).SetThrottle(1.0f);
    // The pickup switching itself off is the sign that the bus reached it; callers then look at
    // the state in that same frame, before any timed hand-back.
    ASSERT_TRUE(RunUntil([&] { return !pickup.gameObject().activeSelf(); }, 6.0f))
        << "the bus never reached " << pickup.gameObject().name;
    // Released through the manager, as a vehicle change may have put another bus in use by now. A
    // pedal left down would drive the bus on as soon as its controls are returned.
    parking.vehicleController->controls->Release();
  }
  int Count(const char* kind, const std::string& text = {}) const { return ads.Count(kind, text); }
};

TEST_F(ParkingTest, ALevelIsLaidOutFromItsCandidatesAndShowsTheParkedLevels) {
  // Stored before the level is entered, since its labels and the ride number are filled from these
  // values at the start.
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedParkingRides, 4);
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, 1000);
  ParkingManager& parking = EnterParking(1);
  EXPECT_EQ(parking.VehicleIndex, 1);
  EXPECT_EQ(Text(parking.totalNumberOfRides), "4");
  EXPECT_EQ(Text(parking.currency), "1,000");
  ASSERT_FALSE(Events().empty());
  // The ride being started is the one after those completed: 4 parked levels make this number 5.
  EXPECT_EQ(Events().back(), std::vector<std::string>{"Parking_Ride_5_Start"});

  // Asserted, not just expected, because the loop below uses one index for both lists: obstacle i
  // has to stand on point i.
  ASSERT_EQ(parking.placedObstacles.size(), parking.LevelObstaclesPoints.size());
  for (std::size_t i = 0; i < parking.placedObstacles.size(); ++i) {
    EXPECT_EQ(parking.placedObstacles[i]->transform().position(),
              parking.LevelObstaclesPoints[i]->position());
  }
  // Which candidate was drawn is random, so being within 0.5 m of some candidate is all that can
  // be asked. Only x and z are compared, as a bus or bay need not rest at the height of its point.
  const auto standsOnOneOf = [](const platform::Transform& object, const auto& candidates) {
    return std::any_of(candidates.begin(), candidates.end(), [&](const auto& point) {
      return glm::distance(glm::vec2(point->position().x, point->position().z),
                           glm::vec2(object.position().x, object.position().z)) < 0.5f;
    });
  };
  EXPECT_TRUE(standsOnOneOf(*parking.FinalParkingObject, parking.FinalParkingObjectPoints));
  EXPECT_TRUE(standsOnOneOf(Bus(parking), parking.SpawnPoints));
  for (std::size_t i = 0; i < parking.Vehicles.size(); ++i) {
    EXPECT_EQ(parking.Vehicles[i]->gameObject().activeSelf(), i == 1) << "only the chosen bus";
  }
  EXPECT_FALSE(parking.driver->activeSelf());
  EXPECT_TRUE(parking.drivingControls->activeInHierarchy());
  EXPECT_TRUE(parking.vehicleController->engineRunning());
  EXPECT_EQ(parking.vehicleCamera->distance, parking.cameraSettings->distance);
  EXPECT_FALSE(parking.parkingBar->activeSelf());
}

TEST_F(ParkingTest, FromTheStartTheRouteLineAndTheMinimapLeadFromTheBusRoundTheObstaclesToTheBay) {
  for (const std::uint32_t seed : {3u, 11u, 27u, 58u}) {  // both yards, bays far and near
    SCOPED_TRACE(seed);
    // Seeded before the level is loaded, because the yard, bay and spawn point are drawn while it
    // is being set up; the same seed then gives the same layout on each run.
    platform::Random::InitState(seed);
    ParkingManager& parking = EnterParking(1);
    engine.Step(kFrame);  // a physics step draws the line
    ASSERT_TRUE(parking.gpsHandler && parking.mapLookAtCamera);
    EXPECT_EQ(parking.gpsHandler->From.Get(), &Bus(parking));
    EXPECT_EQ(parking.gpsHandler->Target.Get(), parking.FinalParkingObject.Get());
    EXPECT_EQ(parking.mapLookAtCamera->target.Get(), &Bus(parking));
    EXPECT_LT(
        FlatDistance(parking.mapLookAtCamera->transform().position(), Bus(parking).position()),
        0.01f)
        << "the minimap is centred on the bus";

    const std::vector<glm::vec3>& line = parking.gpsHandler->lineRenderer->positions();
    // A line needs two points to have a stretch at all; with fewer, the loop below would check
    // nothing and pass.
    ASSERT_GE(line.size(), 2u);
    EXPECT_LT(FlatDistance(line.front(), Bus(parking).position()), 2.5f);
    EXPECT_LT(FlatDistance(line.back(), parking.FinalParkingObject->position()), 2.5f);
    // No stretch of the line crosses an obstacle of this level.
    for (std::size_t i = 1; i < line.size(); ++i) {
      // Each stretch is sampled at 21 points, both ends included. On a stretch of 40 m that is a
      // point every 2 m, and the margin round the boxes helps to catch a corner that falls between
      // two samples.
      for (int step = 0; step <= 20; ++step) {
        const glm::vec3 point = glm::mix(line[i - 1], line[i], static_cast<float>(step) / 20.0f);
        for (const auto& obstacle : parking.placedObstacles) {
          const platform::Bounds box = obstacle->GetComponent<platform::BoxCollider>()->bounds();
          // The box is widened by 1 m on each side and height is ignored: an obstacle from x = 10
          // to 12 rejects points between 9 and 13, if their z lies in its widened range too.
          const bool inside = point.x > box.min().x - 1.0f && point.x < box.max().x + 1.0f &&
                              point.z > box.min().z - 1.0f && point.z < box.max().z + 1.0f;
          EXPECT_FALSE(inside) << "the line runs through " << obstacle->name << " at " << point.x
                               << ", " << point.z;
        }
      }
    }

    // The beacon stands high over the bay, and goes with the bay's trigger once the bus is in.
    auto* marker = parking.FinalParkingObject->gameObject().GetComponentInChildren<TargetMarker>();
    ASSERT_TRUE(marker && marker->gameObject().activeInHierarchy());
    EXPECT_LT(FlatDistance(marker->transform().position(), parking.FinalParkingObject->position()),
              0.01f);
    EXPECT_GT(marker->transform().position().y, 6.0f) << "above a bus, seen over the obstacles";
    DriveIntoTheBay(parking);
    // The bar appearing shows that the bay has fired, so the beacon must be gone from this frame
    // on.
    ASSERT_TRUE(RunUntil([&] { return parking.parkingBar->activeSelf(); }, 1.0f));
    EXPECT_FALSE(marker->gameObject().activeInHierarchy());
  }
}

TEST_F(ParkingTest, EachPickupOfTheYardStopsTheBusDrivenIntoItAndGivesItsBoostForAVideo) {
  ParkingManager& parking = EnterParking(2);
  const float topSpeed = parking.vehicleController->maxspeed;

  RewardedBoost* speed = PickupOf(BoostType::VehicleSpeed);
  ASSERT_TRUE(speed && speed->gameObject().activeInHierarchy());
  // With the video closed early no boost is given, which leaves only the taking away and handing
  // back of the controls to be seen.
  ads.watchVideosToEnd = false;  // the video closed early: the bus stands, taken away a moment
  DriveThrough(parking, *speed);
  EXPECT_EQ(Count("RewardedVideo", "Parking_Boost_VehicleSpeed"), 1);
  // These five checks hold only in the short time before the controls come back, so no further
  // step may be run between DriveThrough and them.
  EXPECT_FALSE(parking.vehicleController->canControl);
  EXPECT_FLOAT_EQ(parking.vehicleRigidbody->drag, VehicleController::kTakenAwayDrag);
  EXPECT_LT(glm::length(parking.vehicleRigidbody->velocity()), 0.5f);
  EXPECT_FALSE(parking.drivingControls->activeInHierarchy());
  // Long enough for the timed hand-back to have run.
  RunUntil([] { return false; }, 0.6f);
  EXPECT_TRUE(parking.vehicleController->canControl) << "never left without controls";
  EXPECT_FLOAT_EQ(parking.vehicleRigidbody->drag, 0.0f);
  EXPECT_TRUE(parking.drivingControls->activeInHierarchy());
  // Watched to the end, the same boost raises the top speed by 20.
  parking.BoostVehicle(BoostType::VehicleSpeed);
  EXPECT_FLOAT_EQ(parking.vehicleController->maxspeed, topSpeed + ParkingManager::kSpeedBoost);
  EXPECT_TRUE(parking.vehicleController->canControl);
  EXPECT_TRUE(parking.drivingControls->activeInHierarchy());

  ads.watchVideosToEnd = true;
  RewardedBoost* change = PickupOf(BoostType::VehicleChange);
  ASSERT_TRUE(change && change->gameObject().activeInHierarchy());
  // A restarted level would have a new manager, so an unchanged address proves that the bus was
  // changed within the running level.
  const ParkingManager* before = &parking;
  DriveThrough(parking, *change);
  EXPECT_EQ(ParkingManager::Instance.Get(), before) << "the level goes on";
  EXPECT_EQ(Count("RewardedVideo", "Parking_Boost_VehicleChange"), 1);
  EXPECT_NE(parking.VehicleIndex, 2) << "another bus than the garage's";
  EXPECT_TRUE(parking.vehicleController->canControl);
  EXPECT_TRUE(parking.vehicleController->engineRunning());
  EXPECT_TRUE(parking.drivingControls->activeInHierarchy());
}

TEST_F(ParkingTest, WithoutAVideoAPickupOfTheYardGivesTheBusBackAtOnceOrIsNotThere) {
  ads.rewardedVideosAvailable = false;
  EnterParking();
  // Availability was already off when the level started, so the pickup never showed itself.
  EXPECT_FALSE(PickupOf(BoostType::VehicleSpeed)->gameObject().activeSelf()) << "no offer";

  ads.rewardedVideosAvailable = true;
  ParkingManager& parking = EnterParking();
  // Switched off only after the level has started with its pickup on show. This is the other case:
  // the offer is there, but the video is gone by the time the bus arrives.
  ads.rewardedVideosAvailable = false;
  DriveThrough(parking, *PickupOf(BoostType::VehicleSpeed));
  EXPECT_EQ(Count("LongToast", "Sorry,No Video Available"), 1);
  EXPECT_TRUE(parking.vehicleController->canControl);
  EXPECT_FLOAT_EQ(parking.vehicleRigidbody->drag, 0.0f);
  EXPECT_EQ(Count("RewardedVideo"), 0);
}

TEST_F(ParkingTest, TheYardsPickupsStandInTheLotClearOfEveryBaySpawnPointAndObstacle) {
  // Checks the yards' layout data directly, without loading the scene, so every yard is covered
  // and not only the one a random level would draw.
  for (const YardBuilder::Yard& yard : YardBuilder::Yards()) {
    SCOPED_TRACE(yard.name);
    // A set, so two pickups of one kind count as one: the check at the end asks which kinds a yard
    // has and not how many pickups.
    std::set<BoostType> kinds;
    for (const TownLayout::BoostPickup& pickup : yard.boostPickups) {
      kinds.insert(pickup.boost);
      const glm::vec3 at = pickup.pose.position;
      // Strictly more than 5 m inside every edge of the lot.
      EXPECT_TRUE(at.x > yard.lot.x0 + 5.0f && at.x < yard.lot.x1 - 5.0f &&
                  at.z > yard.lot.z0 + 5.0f && at.z < yard.lot.z1 - 5.0f);
      for (const TownLayout::Pose& bay : yard.bays) {
        EXPECT_GE(FlatDistance(bay.position, at), TownLayout::kBoostClearOfBays);
      }
      for (const TownLayout::Pose& spawn : yard.spawnPoints) {
        EXPECT_GE(FlatDistance(spawn.position, at), 10.0f) << "a bus never starts in one";
      }
      for (const TownLayout::Pose& obstacle : yard.obstaclePoints) {
        EXPECT_GE(FlatDistance(obstacle.position, at), 10.0f);
      }
    }
    EXPECT_EQ(kinds, (std::set<BoostType>{BoostType::VehicleSpeed, BoostType::VehicleChange}))
        << "the two boosts that do something in a yard";
  }
}

TEST_F(ParkingTest, ABusTheYardLacksIsStoodInForByTheFirst) {
  // No bus has index 9; the level must fall back to index 0 and still start with a running engine.
  ParkingManager& parking = EnterParking(9);
  EXPECT_EQ(parking.VehicleIndex, 0);
  EXPECT_TRUE(parking.Vehicles[0]->gameObject().activeSelf());
  EXPECT_TRUE(parking.vehicleController->engineRunning());
}

TEST_F(ParkingTest, TheBaySnapsAndFreezesTheBusOnceAndTheLevelIsCountedAndPaidAtOnce) {
  PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedParkingRides, 4);
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, 1000);
  ParkingManager& parking = EnterParking();
  platform::Transform& bus = Bus(parking);
  // Taken before the bay fires. The bay is raised by 0.6 m, so a snap that copied its height would
  // miss the 0.05 m tolerance below.
  const float height = bus.position().y;
  DriveIntoTheBay(parking);
  const glm::vec3 bay = parking.FinalParkingObject->position();
  const glm::quat bayRotation = parking.FinalParkingObject->rotation();
  ASSERT_TRUE(RunUntil([&] { return parking.parkingBar->activeSelf(); }, 1.0f));

  EXPECT_NEAR(bus.position().x, bay.x, 1e-3f);
  EXPECT_NEAR(bus.position().z, bay.z, 1e-3f);
  EXPECT_NEAR(bus.position().y, height, 0.05f) << "the bus keeps its own height";
  // A quaternion and its negative are the same rotation, hence the absolute value. The 20 degrees
  // the bay was turned by would give cos 10°, about 0.985, and fail; 0.999 allows roughly 5
  // degrees.
  EXPECT_GT(std::abs(glm::dot(bus.rotation(), bayRotation)), 0.999f);
  auto* body = bus.gameObject().GetComponent<platform::Rigidbody>();
  EXPECT_EQ(body->constraints, platform::RigidbodyConstraints::FreezePosition);
  EXPECT_FALSE(parking.vehicleController->engineRunning());
  const auto* trigger =
      parking.FinalParkingObject->gameObject().GetComponentInChildren<platform::BoxCollider>(true);
  ASSERT_TRUE(trigger && trigger->gameObject().CompareTag("FinishPoint"));
  EXPECT_FALSE(trigger->gameObject().activeSelf()) << "the bay fires once";
  EXPECT_TRUE(parking.FinalParkingObject->gameObject().activeInHierarchy()) << "its paint stays";
  EXPECT_TRUE(parking.cameraCarSelection->gameObject().activeSelf());
  EXPECT_FALSE(parking.vehicleCamera->gameObject().activeSelf());
  EXPECT_FALSE(parking.drivingControls->activeInHierarchy());

  // From an empty bar the 101st step of 0.01 fills it; the level is counted and paid that frame.
  int steps = 0;
  ASSERT_TRUE(RunUntil([&] { return parking.ParkingFillBar->fillAmount() >= 1.0f; }, 5.0f,
                       [&] { ++steps; }));
  // The tolerance of 2 leaves room for a step taken before the counting began and for rounding in
  // the sum of the hundredths.
  EXPECT_NEAR(steps, 100, 2);
  EXPECT_EQ(Stored(PlayerPrefsHandler::CompletedParkingRides), 5);
  // 1000 + 250 + 75 = 1325, already in the store while the panel is still closed, so leaving early
  // cannot lose the pay.
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 1325) << "250 and a bonus of 75, stored at once";
  EXPECT_EQ(Text(parking.totalNumberOfRides), "5");
  EXPECT_FALSE(parking.LevelCompletePanel->activeSelf()) << "the panel opens a second later";

  // The panel counts the pay up: 5, 10 … 250 and 1, 2 … 75, two seconds after it opened; it
  // reads 0 until then.
  std::set<std::string> fares;
  std::set<std::string> bonuses;
  // The 4.5 seconds cover the second before the panel opens, the two seconds at 0 and the
  // counting. Every text seen on the way is kept; sets are used because a figure may stay for
  // several frames.
  RunUntil([] { return false; }, 4.5f,
           [&] {
             if (parking.LevelCompletePanel->activeSelf()) {
               fares.insert(Text(parking.levelRewardText));
               bonuses.insert(Text(parking.bonusRewardText));
             }
           });
  EXPECT_TRUE(fares.count("0") && bonuses.count("0") && !fares.count(" ") && !bonuses.count(" "));
  EXPECT_TRUE(parking.LevelCompletePanel->activeSelf());
  EXPECT_EQ(Text(parking.levelRewardText), "250");
  EXPECT_EQ(Text(parking.bonusRewardText), "75");
  // Twice the fare of 250; the bonus of 75 is not doubled.
  EXPECT_EQ(Text(parking.doubleRewardText), "500");
  EXPECT_EQ(Text(parking.currency), "1,325");
  // The fare moves in fives, so 125 must have been shown and 7 never; the bonus moves in ones and
  // has to pass 74 before it ends at 75.
  EXPECT_TRUE(fares.count("5") && fares.count("125") && !fares.count("7"));
  EXPECT_TRUE(bonuses.count("1") && bonuses.count("74"));
  EXPECT_EQ(Count("Interstitial", "Parking_Complete"), 1);
  EXPECT_EQ(Count("Review"), 1) << "from the third parked level on";
  EXPECT_EQ(Stored(PlayerPrefsHandler::CompletedParkingRides), 5) << "counted once";

  // Frozen in place: neither the pedals nor a shove move it.
  const glm::vec3 parked = bus.position();
  // The engine is started again so that the throttle has something to act on; with it off, a bus
  // standing still would prove nothing about the freeze.
  parking.vehicleController->StartEngine();
  Pedals(parking).SetThrottle(1.0f);
  // The two components make an impulse of about 2.83e5, which would send a free body of 10,000 kg
  // off at some 28 m/s.
  body->AddForce({2.0e5f, 0.0f, 2.0e5f}, platform::ForceMode::Impulse);
  RunUntil([] { return false; }, 1.0f);
  EXPECT_LT(glm::distance(bus.position(), parked), 0.01f);
}

TEST_F(ParkingTest, WithTheMusicOffCompletingALevelLeavesTheEngineAndTheMusicAlone) {
  for (const bool music : {true, false}) {
    SCOPED_TRACE(music);
    GameConstants::Music = music;
    ParkingManager& parking = EnterParking();
    MusicBase* player = MusicBase::instance();
    ASSERT_TRUE(player && player->audioSource);
    // Music is started in both rounds, so with the option off there is still something playing
    // that the completed level has to leave alone.
    player->PlayMusic();
    const float idle = parking.vehicleController->minEngineVolume;
    Complete(parking);
    EXPECT_EQ(player->audioSource->isPlaying(), !music) << "the music stops only when it is on";
    EXPECT_EQ(parking.vehicleController->minEngineVolume, music ? 0.0f : idle);
    // With the option on both engine volumes drop to 0; with it off the maximum must not be 0, as
    // the minimum has kept its idle value.
    EXPECT_EQ(parking.vehicleController->maxEngineVolume == 0.0f, music);
  }
}

TEST_F(ParkingTest, AFillBarThatStartsFullCompletesNothing) {
  ParkingManager& parking = EnterParking();
  // The bar is filled by hand and the completion begun directly, without the bay. Counting and
  // opening the panel belong to the step that fills the bar, and a bar that is full already has no
  // such step.
  parking.ParkingFillBar->SetFillAmount(1.0f);
  parking.BeforeLevelCompleteAction();
  RunUntil([] { return false; }, 2.0f);
  EXPECT_EQ(Stored(PlayerPrefsHandler::CompletedParkingRides), 0);
  EXPECT_FALSE(parking.LevelCompletePanel->activeSelf());
}

TEST_F(ParkingTest, TheDoubleRewardPaysOnceAndOnlyForAWatchedVideo) {
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, 1000);
  ParkingManager& parking = EnterParking();
  Complete(parking);
  ASSERT_EQ(Stored(PlayerPrefsHandler::money), 1325);

  ads.watchVideosToEnd = false;
  ASSERT_TRUE(platform::Button::Press("Parking/LevelComplete/DoubleReward"));
  // The early close must not use up the offer either, since the same button is pressed again
  // below.
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 1325) << "a video closed early pays nothing";
  ads.watchVideosToEnd = true;
  ASSERT_TRUE(platform::Button::Press("Parking/LevelComplete/DoubleReward"));
  // 1325 + 500 = 1825, which is 250 + 75 from parking and 500 from the video.
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 1825) << "825 for the level in all";
  EXPECT_EQ(Text(parking.levelRewardText), "500");
  EXPECT_FALSE(platform::Button::Press("Parking/LevelComplete/DoubleReward")) << "spent";
  // The offer and the payout are also called past the spent button: the guard against a second
  // reward must lie in these methods and not only in the button.
  parking.RewardedAdForDoubleCoins("Parking_DoubleReward");
  parking.DoubleReward();
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 1825);

  // The next load skips its interstitial after the video.
  GameConstants::AllModesUnlock = true;
  ASSERT_TRUE(platform::Button::Press("Parking/LevelComplete/Next"));
  NextLevel(&parking);
  EXPECT_EQ(Count("Interstitial", "Parking_Loading_Parking"), 0);
}

TEST_F(ParkingTest, NextOpensTheMenusModesUntilEveryModeIsOpenThenAnotherLevel) {
  for (const bool allModes : {false, true}) {
    SCOPED_TRACE(allModes);
    ParkingManager& parking = EnterParking();
    Complete(parking);
    GameConstants::AllModesUnlock = allModes;
    // Cleared first, so that finding it true after the press shows that Next set it. It is set in
    // both rounds, even when the next scene is another yard level.
    GameConstants::BackToModeSelection = false;
    ASSERT_TRUE(platform::Button::Press("Parking/LevelComplete/Next"));
    EXPECT_TRUE(GameConstants::BackToModeSelection);
    EXPECT_TRUE(parking.loading->activeSelf());
    const std::string target = allModes ? kScene : "Main";
    ASSERT_TRUE(RunUntil([&] { return SceneIs(target); }, 5.0f));
    // Once, past half way; a load that is done before its bar reaches half way shows none.
    EXPECT_LE(Count("Interstitial", "Parking_Loading_" + target), 1);
  }
}

TEST_F(ParkingTest, PauseStopsTheGameAndHomeAndRestartLeaveThroughTheLoadingPanel) {
  ParkingManager& parking = EnterParking();
  ASSERT_TRUE(platform::Button::Press("Parking/HUD/Pause"));
  EXPECT_EQ(platform::Time::timeScale(), 0.0f);
  EXPECT_EQ(Count("Interstitial", "Parking_Pause"), 1);
  // A frame passes between presses, as the game sees a player's separate presses.
  engine.Step(kFrame);
  ASSERT_TRUE(platform::Button::Press("Parking/Pause/Resume"));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  engine.Step(kFrame);

  ASSERT_TRUE(platform::Button::Press("Parking/HUD/Pause"));
  engine.Step(kFrame);
  ASSERT_TRUE(platform::Button::Press("Parking/Pause/Restart"));
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(Events().back(), std::vector<std::string>{"Parking_Ride_1_Restart"});
  ParkingManager& restarted = NextLevel(&parking);

  // Both are raised here so that their being false after Home shows that leaving cleared them.
  GameConstants::GameVehicleChange = true;
  GameConstants::GameNextRide = true;
  ASSERT_TRUE(platform::Button::Press("Parking/HUD/Pause"));
  engine.Step(kFrame);
  ASSERT_TRUE(platform::Button::Press("Parking/Pause/SkipLevel"));
  EXPECT_EQ(Count("RewardedVideo", "Parking_SkipLevel"), 1);
  // A level logs a Start event when it begins, so this is a second Restart, logged by skipping.
  // The number is still 1: a skipped level does not count as parked.
  EXPECT_EQ(Events().back(), std::vector<std::string>{"Parking_Ride_1_Restart"});
  NextLevel(&restarted);

  ASSERT_TRUE(platform::Button::Press("Parking/HUD/Pause"));
  engine.Step(kFrame);
  ASSERT_TRUE(platform::Button::Press("Parking/Pause/Home"));
  EXPECT_FALSE(GameConstants::GameVehicleChange);
  EXPECT_FALSE(GameConstants::GameNextRide);
  EXPECT_EQ(Events().back(), std::vector<std::string>{"Parking_Ride_1_Leave"});
  ASSERT_TRUE(RunUntil([] { return SceneIs("Main"); }, 5.0f));
  EXPECT_LE(Count("Interstitial", "Parking_Loading_Main"), 1);
  // The yard was loaded twice from within, by Restart and by SkipLevel, and each load may show one
  // interstitial at most.
  EXPECT_LE(Count("Interstitial", "Parking_Loading_Parking"), 2);
}

TEST_F(ParkingTest, AVideoForCoinsPaysAThousand) {
  PlayerPrefs::SetInt(PlayerPrefsHandler::money, 40);
  ParkingManager& parking = EnterParking();
  ASSERT_TRUE(platform::Button::Press("Parking/HUD/FreeCoins"));
  engine.Step(kFrame);
  ASSERT_TRUE(platform::Button::Press("Parking/WatchVideo/Watch"));
  EXPECT_EQ(Count("RewardedVideo", "Parking_Coins"), 1);
  // 40 + 1000 = 1040, stored at once; the label shows the same sum with its thousands separator.
  EXPECT_EQ(Stored(PlayerPrefsHandler::money), 1040);
  EXPECT_EQ(Text(parking.currency), "1,040");
  EXPECT_FALSE(parking.watchVideoPanel->activeSelf());
}

TEST_F(ParkingTest, SpeedBoostsAddUpAndAVehicleChangeKeepsThePoseAndAvoidsTheGaragesBus) {
  ParkingManager& parking = EnterParking(2);
  const float topSpeed = parking.vehicleController->maxspeed;
  // Reaching a pickup takes the controls away before the offer is made, so the test does the same
  // before asking for the gadget.
  VehicleController::Instance->ControlsOff();
  parking.CheckGadget(BoostType::VehicleSpeed);
  EXPECT_EQ(Count("RewardedVideo", "Parking_Boost_VehicleSpeed"), 1);
  parking.BoostVehicle(BoostType::VehicleSpeed);
  // Two boosts of 20: one from the video watched through CheckGadget and one from the direct call.
  EXPECT_FLOAT_EQ(parking.vehicleController->maxspeed, topSpeed + 40.0f);
  EXPECT_FLOAT_EQ(parking.vehicleRigidbody->drag, 0.015f);
  RunUntil([] { return false; }, 0.6f);
  // A hand-back still pending from the offer would set the drag to 0, as GetControlsBack does
  // below; 0.015 after 0.6 seconds shows that the boost cancelled it.
  EXPECT_FLOAT_EQ(parking.vehicleRigidbody->drag, 0.015f) << "the offer's hand-back gave way";
  EXPECT_TRUE(parking.vehicleController->canControl);
  EXPECT_TRUE(parking.drivingControls->activeInHierarchy());

  VehicleController::Instance->ControlsOff();
  EXPECT_FLOAT_EQ(parking.vehicleRigidbody->drag, 5.0f);
  EXPECT_FALSE(parking.vehicleController->canControl);
  VehicleController::Instance->GetControlsBack();
  EXPECT_FLOAT_EQ(parking.vehicleRigidbody->drag, 0.0f) << "0, not the drag it had before";

  parking.BoostVehicle(BoostType::VehicleHealth);
  parking.BoostVehicle(BoostType::VehicleWash);
  EXPECT_EQ(parking.VehicleIndex, 2) << "nothing in parking mode";

  std::set<int> drawn;
  // The draw is random, so it is repeated: bus 2, the garage's choice, must never come up, and the
  // set must end with at least two different buses.
  for (int change = 0; change < 12; ++change) {
    // Copied before the change, since afterwards Bus refers to another vehicle.
    const glm::vec3 position = Bus(parking).position();
    const glm::quat rotation = Bus(parking).rotation();
    parking.ReplaceVehicle();
    drawn.insert(parking.VehicleIndex);
    EXPECT_NE(parking.VehicleIndex, 2);
    EXPECT_EQ(Bus(parking).position(), position);
    // To the last bits of a unit quaternion that the new bus's body normalises again.
    EXPECT_GT(std::abs(glm::dot(Bus(parking).rotation(), rotation)), 1.0f - 1e-6f);
    EXPECT_EQ(VehicleController::Instance->gameObject().transform().position(), position);
    // The static Instance, the manager, both cameras and the route must all follow to the new bus;
    // one left behind would go on working with a vehicle that is switched off.
    EXPECT_EQ(&VehicleController::Instance->transform(), &Bus(parking));
    EXPECT_TRUE(parking.vehicleController->engineRunning());
    EXPECT_EQ(parking.cameraCarSelection->target.Get(), &Bus(parking));
    EXPECT_EQ(parking.gpsHandler->From.Get(), &Bus(parking));
    EXPECT_EQ(parking.mapLookAtCamera->target.Get(), &Bus(parking));
    EXPECT_EQ(std::count_if(parking.Vehicles.begin(), parking.Vehicles.end(),
                            [](const auto& bus) { return bus->gameObject().activeSelf(); }),
              1);
    engine.Step(kFrame);
  }
  EXPECT_GE(drawn.size(), 2u);
  // The speedometer reads the bus changed to.
  parking.vehicleRigidbody->SetVelocity(Bus(parking).forward() * 8.0f);
  RunUntil([] { return false; }, 0.3f);
  // 8 m/s is 28.8 km/h or 17.9 mph, so the bound holds in either unit even after some coasting,
  // while a gauge still tied to the former bus would read about 0.
  EXPECT_GT(parking.speedHandler->speed, 10.0f);
}

TEST_F(ParkingTest, EveryObstacleKindStopsTheBus) {
  ParkingManager& parking = EnterParking();
  platform::Transform& bus = Bus(parking);
  const auto* hull = bus.gameObject().GetComponent<platform::BoxCollider>();
  platform::GameObject* point = engine.activeScene().CreateObject("TestPoint");
  for (std::size_t kind = 0; kind < parking.LevelObstacles.size(); ++kind) {
    SCOPED_TRACE(kind);
    for (const auto& obstacle : parking.placedObstacles) {
      obstacle->SetActive(false);  // only the one under test stands in the way
    }
    // Start and heading are read anew for each kind, so a small shift from the last round does not
    // add up.
    const glm::vec3 start = bus.position();
    // The point lies 4 m ahead of the front of the bus, so its front meets the obstacle's centre
    // after 4 m of travel.
    point->transform().SetPositionAndRotation(
        start + bus.forward() * (hull->size.z / 2.0f + 4.0f),
        bus.rotation() * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    platform::GameObject* obstacle = parking.LevelObstacles[kind](point->transform());
    ASSERT_TRUE(obstacle);
    Pedals(parking).SetThrottle(1.0f);
    RunUntil([] { return false; }, 3.0f);
    // Only movement along the heading counts; a sideways slip against the obstacle is not taken
    // for progress.
    const float travelled = glm::dot(bus.position() - start, bus.forward());
    // Passing 4.5 m would put the front half a metre beyond the obstacle's centre. The lower bound
    // of 1 m keeps a bus that never moved from passing as one that was stopped.
    EXPECT_LT(travelled, 4.5f) << "the bus went through " << obstacle->name;
    EXPECT_GT(travelled, 1.0f) << "the bus drove up to it";
    parking.vehicleController->controls->Release();
    obstacle->SetActive(false);
    bus.SetPositionAndRotation(start, bus.rotation());
    // Speed kept from the collision would move the bus off its start before the next kind is set
    // up.
    parking.vehicleRigidbody->SetVelocity(glm::vec3(0.0f));
    RunUntil([] { return false; }, 0.5f);
  }
}

TEST_F(ParkingTest, TheAutopilotParksByDrivingRoundTheObstacles) {
  // A few levels of both yards, with the shortest and the longest bus.
  struct Level {
    std::uint32_t seed;
    int bus;
  };
  for (const Level level : {Level{3, 0}, Level{11, 2}, Level{27, 3}, Level{58, 2}}) {
    SCOPED_TRACE(level.seed);
    platform::Random::InitState(level.seed);
    ParkingManager& parking = EnterParking(level.bus);
    auto* contacts = Bus(parking).gameObject().AddComponent<ObstacleContacts>();
    // The placed obstacles share one parent, so the first one's parent is enough to recognise them
    // all.
    contacts->obstacles = parking.placedObstacles.front()->transform().parent();
    ParkingAutopilot& autopilot = *ParkingAutopilot::Instance;
    // Keeps the autopilot from going on to another level, which would replace the manager and the
    // bus that this round still reads.
    autopilot.continueAfterRide = [] { return false; };
    autopilot.SetEnabled(true);
    const glm::vec3 start = Bus(parking).position();
    float furthestJump = 0.0f;
    glm::vec3 last = start;
    auto* snap = Bus(parking).gameObject().GetComponent<VehicleController>();
    ASSERT_TRUE(RunUntil([&] { return snap->parked(); }, 90.0f,
                         [&] {
                           // The snap itself moves the bus in one step, so the step on which it
                           // becomes parked is left out; every earlier step is measured against
                           // the position before it.
                           if (!snap->parked()) {
                             furthestJump = std::max(furthestJump,
                                                     glm::distance(Bus(parking).position(), last));
                           }
                           last = Bus(parking).position();
                         }))
        << autopilot.Whereabouts();
    EXPECT_FALSE(autopilot.route().empty());
    // With steps of 1/60 s, 0.5 m in one of them would mean 30 m/s, far more than parking needs,
    // so a larger jump means the bus was placed and not driven.
    EXPECT_LT(furthestJump, 0.5f) << "driven, never moved";
    EXPECT_EQ(contacts->contacts, 0) << "the hardest at " << contacts->hardest << " m/s";
    ASSERT_TRUE(RunUntil([] { return Shown("Parking/LevelComplete/Next"); }, 5.0f));
    EXPECT_EQ(Count("RewardedVideo"), 0) << "it drove round the boost pickups";
    EXPECT_EQ(Stored(PlayerPrefsHandler::CompletedParkingRides), 1);
    // Set back so that each round starts from no parked levels and can expect exactly 1.
    PlayerPrefs::SetInt(PlayerPrefsHandler::CompletedParkingRides, 0);
  }
}

TEST_F(ParkingTest, ChoosingParkingInTheMenuEntersTheYardThroughTheGarage) {
  PlayerPrefs::SetInt(PlayerPrefsHandler::CM_Levels, 1);  // the first career level is done
  platform::SceneManager::LoadScene("Main");
  ASSERT_TRUE(RunUntil([] { return Shown("Main/mainMenu/Play"); }, 2.0f));
  engine.Step(kFrame);
  ASSERT_TRUE(platform::Button::Press("Main/mainMenu/Play"));
  // The press is itself the condition: it is tried at every step until the button accepts it, and
  // that success ends the wait, so it takes effect once.
  ASSERT_TRUE(RunUntil([] { return platform::Button::Press("Main/modesMenu/Parking"); }, 4.0f));
  ASSERT_TRUE(RunUntil([] { return SceneIs("Selection"); }, 5.0f));
  ASSERT_TRUE(RunUntil([] { return platform::Button::Press("Selection/Play"); }, 5.0f));
  // The scene's name alone is not enough: the manager has to be registered too before its start is
  // stepped and its event read.
  ASSERT_TRUE(RunUntil([] { return SceneIs(kScene) && ParkingManager::Instance; }, 5.0f));
  EXPECT_EQ(GameConstants::SelectedMode, kScene);
  engine.Step(kFrame);
  EXPECT_EQ(Events().back(), std::vector<std::string>{"Parking_Ride_1_Start"});
}

}  // namespace
}  // namespace busline::scenetest
