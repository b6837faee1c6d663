// The town's traffic against the bus on real physics: a zone sends its movers out while the bus
// is inside and calls them back when it leaves, a car waits while the bus stands in front of it,
// a walker knocked down costs the crash penalty once and is gone five seconds later, and the door
// facing a stop opens as the bus pulls in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/storage/PlayerPrefs.h"
#include "rides/RideScene.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "town/DoorBuilder.h"
#include "town/TownLayout.h"
#include "town/TrafficBuilder.h"
#include "town/TrafficCarBuilder.h"
#include "traffic/Dead.h"
#include "traffic/SetAIPath.h"
#include "traffic/StopAI.h"
#include "traffic/Waypoint.h"

namespace busline {
namespace {

using platform::GameObject;

// Plays traffic scenes by placing the bus, stepping the engine and reading what the movers, doors
// and coins did. The fixture adds a wallet and a hidden crash toast to the ride scene and parks
// the bus far off, so each test begins with the bus out of reach. Tests build their own cars,
// walkers, paths or doors around that bus, and move it with MoveBusTo, which also steps the engine
// so that the traffic can react. The waiting, the crash and the doors are then read from component
// states and positions.
class TrafficTest : public ridestest::RideScene {
 protected:
  TrafficTest() {
    GameObject* walletObject = GameObject::Create("Wallet");
    walletObject->SetActive(false);
    walletObject->AddComponent<MoneyManager>();
    walletObject->SetActive(true);
    toast = GameObject::Create("CrashToast");
    toast->SetActive(false);
    manager->crashToast = toast;
    PlaceBus(kAway);
    engine.RunFor(3 * kFrame);
  }

  // Placing the bus alone shows nothing yet: the five frames give physics and the scripts time to
  // notice that it has arrived or gone. Expected positions must allow for the movement in those
  // frames.
  void MoveBusTo(glm::vec3 position) {
    PlaceBus(position);
    engine.RunFor(5 * kFrame);
  }

  // A straight path from `from` to `to`.
  static Waypoint& Path(glm::vec3 from, glm::vec3 to) {
    auto* path = GameObject::Create("Path")->AddComponent<Waypoint>();
    for (const glm::vec3 at : {from, to}) {
      GameObject* point = GameObject::Create("Point", &path->transform());
      point->transform().SetPosition(at);
      path->points.emplace_back(&point->transform());
    }
    return *path;
  }

  // Builds a car under a parent of its own and hands back its mover. The caller still has to give
  // it a path, directly or through a zone.
  Movement& Car(const std::string& name, float speed) {
    GameObject* car =
        TrafficCarBuilder::Build(platform::SceneManager::GetActiveScene(), name,
                                 &GameObject::Create("Cars")->transform(), 0, speed, false);
    return *car->GetComponent<Movement>();
  }

  static constexpr glm::vec3 kAway{0.0f, 0.0f, -200.0f};
  GameObject* toast = nullptr;
};

TEST_F(TrafficTest, AZoneSendsItsMoversOutAtTheirSpawnPosesAndHidesThemWhenTheBusLeaves) {
  GameObject* zoneObject = GameObject::Create("Zone");
  zoneObject->transform().SetPosition({0.0f, 0.0f, 100.0f});
  // With its centre at z = 100, the volume spans x from -30 to 30 and z from 70 to 130.
  auto* volume = zoneObject->AddComponent<platform::BoxCollider>();
  volume->isTrigger = true;
  volume->size = {60.0f, 8.0f, 60.0f};
  auto* zone = zoneObject->AddComponent<SetAIPath>();
  std::vector<Movement*> movers;
  for (int i = 0; i < 2; ++i) {
    const float x = 10.0f + 5.0f * static_cast<float>(i);
    Movement& mover = Car("Car" + std::to_string(i), 6.0f);
    // Starts on the wrong point on purpose, so that finding 0 later shows that the zone reset it.
    mover.currentPoint = 1;
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform().SetPosition({x, 0.0f, 80.0f});
    // The lists run in parallel: entry i of each belongs to the same mover, so all five must be
    // filled in the same order. The path begins at z = 90, 10 m ahead of the spawn.
    zone->waypoints.emplace_back(&Path({x, 0.0f, 90.0f}, {x, 0.0f, 120.0f}));
    zone->aIPlayers.emplace_back(&mover);
    zone->aIPlayersTransform.emplace_back(&mover.transform());
    zone->spawnPoints.emplace_back(&spawn->transform());
    zone->movements.emplace_back(&mover);
    movers.push_back(&mover);
  }
  // The bus is still far away, so the zone must hide its movers without having seen a visit.
  engine.RunFor(5 * kFrame);
  for (const Movement* mover : movers) {
    EXPECT_FALSE(mover->gameObject().activeSelf());
  }
  // The second visit shows that movers hidden halfway along their path start again from the spawn
  // and the first point.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    // Inside the volume, but 25 m to the side of the nearest car, so the bus does not stand in a
    // car's way.
    MoveBusTo({-15.0f, 0.0f, 100.0f});
    for (const Movement* mover : movers) {
      EXPECT_TRUE(mover->gameObject().activeSelf());
      EXPECT_EQ(mover->currentPoint, 0);
      // Back at its spawn pose, five steps along towards its first point.
      EXPECT_NEAR(mover->transform().position().z, 80.0f + 6.0f * 5.0f * kFrame, 0.3f);
    }
    // At 6 m/s the cars go from z = 80 to beyond 86 in this second, so 85 leaves some slack while
    // still proving that they drive.
    engine.RunFor(1.0f);
    EXPECT_GT(movers[0]->transform().position().z, 85.0f);
    // Leaving mid-path hides them all.
    MoveBusTo(kAway);
    for (const Movement* mover : movers) {
      EXPECT_FALSE(mover->gameObject().activeSelf());
    }
  }
}

// Waiting means that the car's Movement is switched off, and driving on that it is switched on
// again, with the wheels' flag following along.
TEST_F(TrafficTest, ACarWaitsWhileTheBusStandsAheadAndDrivesOnWhenItLeaves) {
  Movement& car = Car("Car", 6.0f);
  car.wayPoint = &Path({20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 200.0f});
  // The car stands on point 0, so it heads for point 1 and drives along +z, towards the bus.
  car.currentPoint = 1;
  car.transform().SetPosition({20.0f, 0.0f, 0.0f});
  car.gameObject().SetActive(true);
  // In the car's lane, its tail a couple of metres ahead of the car's nose.
  MoveBusTo({20.0f, 0.0f, 10.0f});
  ASSERT_FALSE(car.enabled());
  // The flag is static, so it is one value for all cars and not a state of this one.
  EXPECT_FALSE(StopAI::RotateTyre);
  const float waitedAt = car.transform().position().z;
  // A car still moving at 6 m/s would cover 12 m in this time, so the exact comparison below
  // catches even a slow creep.
  engine.RunFor(2.0f);
  EXPECT_EQ(car.transform().position().z, waitedAt);
  // Half a car length ahead of its centre is the nose, which must have stopped short of z = 4.
  EXPECT_LT(waitedAt, 4.0f - TrafficCarBuilder::kLength / 2.0f);
  MoveBusTo(kAway);
  EXPECT_TRUE(car.enabled());
  EXPECT_TRUE(StopAI::RotateTyre);
  engine.RunFor(1.0f);
  EXPECT_GT(car.transform().position().z, waitedAt + 5.0f);
}

// The cases fix the penalty at 20 coins a hit: 100 becomes 80 after one and 40 after three. With
// 10 coins the penalty cannot be covered, and the balance stays at 10 instead of going below zero.
TEST_F(TrafficTest, AKnockedDownWalkerCostsTheCrashPenaltyOnceAndIsGoneFiveSecondsLater) {
  const struct {
    int coins;
    int hits;
    int left;
  } cases[] = {{100, 1, 80}, {100, 3, 40}, {10, 1, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hits) + " hits with " + std::to_string(c.coins) + " coins");
    // Sets the saved balance for each case, as the coins left by the case before would otherwise
    // carry over.
    platform::PlayerPrefs::SetInt(PlayerPrefsHandler::money, c.coins);
    for (int hit = 0; hit < c.hits; ++hit) {
      Movement& walker = TrafficBuilder::Walker(platform::SceneManager::GetActiveScene(), "Walker",
                                                &GameObject::Create("Walkers")->transform(), hit);
      walker.transform().SetPosition({0.0f, 0.0f, 50.0f});
      walker.gameObject().SetActive(true);
      // Hidden again before each hit, so that seeing it later proves that this hit showed it.
      toast->SetActive(false);
      // A walker who brushes a standing bus is not knocked down.
      MoveBusTo({0.0f, 0.0f, 43.75f});
      ASSERT_TRUE(walker.enabled());
      // The bus runs into the walker.
      MoveBusTo({0.0f, 0.0f, 40.0f});
      auto* dead = walker.gameObject().GetComponent<Dead>();
      // Runs until the hit registers, for at most 120 frames, so a bus that misses ends in a
      // failed assertion and not in an endless loop.
      for (int frame = 0; frame < 120 && !dead->enabled(); ++frame) {
        // The velocity is set anew every frame, so contact and friction cannot slow the bus down
        // before it knocks the walker over.
        bus.body->SetVelocity({0.0f, 0.0f, 6.0f});
        engine.Step(kFrame);
      }
      ASSERT_TRUE(dead->enabled());
      // Lying down turns off both the walking and the collider, so the body neither moves on nor
      // takes part in further contacts.
      EXPECT_FALSE(walker.enabled());
      EXPECT_FALSE(walker.gameObject().GetComponent<platform::CapsuleCollider>()->enabled());
      EXPECT_TRUE(walker.gameObject().GetComponent<platform::Animator>()->GetBool("Dead"));
      EXPECT_TRUE(toast->activeSelf());
      MoveBusTo(kAway);
      // The frames run by MoveBusTo come on top of the lying time, so the walker's time is surely
      // up afterwards.
      engine.RunFor(Dead::kLyingSeconds);
      EXPECT_FALSE(walker.gameObject().activeSelf());
      // Everything the fall changed is put back while the walker is hidden, which leaves it ready
      // to be shown and walk again.
      EXPECT_FALSE(dead->enabled());
      EXPECT_TRUE(walker.enabled());
      EXPECT_TRUE(walker.gameObject().GetComponent<platform::CapsuleCollider>()->enabled());
      EXPECT_FALSE(walker.gameObject().GetComponent<platform::Animator>()->GetBool("Dead"));
    }
    EXPECT_EQ(platform::PlayerPrefs::GetInt(PlayerPrefsHandler::money), c.left);
    // The running total must agree with the saved coins, also when nothing was taken.
    EXPECT_EQ(manager->currentCash, c.left);
  }
}

// Builds the doors of the real town and drives the bus to one stop. Only the door nearest to that
// stop may open, and it stays open after the bus has left.
TEST_F(TrafficTest, TheDoorFacingAStopOpensWhenTheBusPullsInAndStaysOpen) {
  std::string error;
  const std::optional<TownLayout> town = TownLayout::Load(TownLayout::DefaultFile(), error);
  ASSERT_TRUE(town) << error;
  const std::vector<platform::Ref<OpenDoor>> doors =
      DoorBuilder::Build(platform::SceneManager::GetActiveScene(), *town);
  // Every stop but those by the park faces a building.
  EXPECT_GE(doors.size(), town->PickupPlaces().size() / 2);
  // A stop on the test's ground.
  const std::vector<TownLayout::Pose> stops = town->PickupPlaces();
  // Takes the first stop less than 150 m from the origin along both axes, as the bus needs ground
  // under it there.
  const auto onGround = std::find_if(stops.begin(), stops.end(), [](const TownLayout::Pose& p) {
    return std::abs(p.position.x) < 150.0f && std::abs(p.position.z) < 150.0f;
  });
  ASSERT_NE(onGround, stops.end());
  const TownLayout::Pose stop = *onGround;
  const auto nearest = std::min_element(doors.begin(), doors.end(), [&](auto& a, auto& b) {
    return glm::distance(a->transform().position(), stop.position) <
           glm::distance(b->transform().position(), stop.position);
  });
  ASSERT_NE(nearest, doors.end());
  // Makes sure that the stop chosen has a door within reach; a stop without one would fail later
  // for the wrong reason.
  ASSERT_LT(glm::distance((*nearest)->transform().position(), stop.position), DoorBuilder::kReach);
  const auto open = [](const OpenDoor& door) {
    return door.gameObject().GetComponent<platform::Animator>()->GetBool("Open");
  };
  engine.RunFor(5 * kFrame);
  for (const auto& door : doors) {
    EXPECT_FALSE(open(*door));
  }
  PlaceBus(stop.position);
  // A full second instead of a few frames, because the angle checked below needs the swing to have
  // played, not just begun.
  engine.RunFor(1.0f);
  EXPECT_TRUE(open(**nearest));
  // The hinge is the last child of the door object, so this depends on the order in which the
  // builder adds the parts.
  const platform::Transform& hinge = *(*nearest)->transform().Children().back();
  EXPECT_GT(glm::degrees(glm::angle(hinge.localRotation())), 80.0f) << "the leaf swung open";
  for (const auto& door : doors) {
    if (door != *nearest) {
      EXPECT_FALSE(open(*door));
    }
  }
  MoveBusTo(kAway);
  EXPECT_TRUE(open(**nearest)) << "nothing closes it again";
}

}  // namespace
}  // namespace busline
