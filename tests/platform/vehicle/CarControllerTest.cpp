// The bus on Bullet's raycast vehicle: standing, accelerating, braking, reversing, turning, the
// player-control switch, the engine, teleports, triggers on the road and the engine sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/BusScene.h"

namespace platform {
namespace {

using vehicletest::Bus;

// Drives a bus over a flat road in steps of one sixtieth of a second and checks its motion,
// wheels, controls and sound against limits. The fixture builds the engine, the physics world, the
// road and the bus in that order, and a test then sets the pedals and lets frames run while it
// watches the state. Pedals and steering keep their values until they are set again, so a later
// phase often relies on an earlier press. Throttle moves the bus only after its engine has been
// started.
constexpr float kFrame = 1.0f / 60.0f;

// The angle between the bus's up axis and the world's. Rounding can push the cosine slightly above
// 1, where acos gives NaN, so it is clamped first.
float TiltDegrees(const Transform& transform) {
  return glm::degrees(std::acos(std::clamp(transform.up().y, -1.0f, 1.0f)));
}

// Notes the triggers an object meets.
class TriggerEars : public Component, public PhysicsListener {
 public:
  explicit TriggerEars(std::vector<std::string>& heard) : log(&heard) {}
  void OnTriggerEnter(Collider& other) override { log->push_back(other.gameObject().name); }

 private:
  std::vector<std::string>* log;  // kept by the test
};

class BusTest : public ::testing::Test {
 protected:
  std::vector<std::string> heard;  // outlives the engine, whose shutdown still sends events
  Engine engine;
  PhysicsWorld& physics = engine.EmplaceModule<PhysicsWorld>();
  GameObject* road = vehicletest::MakeRoad();
  Bus bus = vehicletest::MakeBus();

  Transform& pose() { return bus.root->transform(); }

  // Sets all three inputs at once: an argument left out releases the brake or centres the
  // steering. The handbrake is not touched.
  void Press(float throttle, float brake = 0.0f, float steering = 0.0f) {
    bus.controls->SetThrottle(throttle);
    bus.controls->SetBrake(brake);
    bus.controls->SetSteering(steering);
  }

  // Runs frame by frame for `seconds`, calling `each` after every frame; stops early when it
  // returns true and tells whether it did.
  bool RunWatching(float seconds, const std::function<bool()>& each) {
    // Rounded, not cut off, so that a quotient just below a whole number does not lose a frame; 5
    // seconds are 300 frames.
    const int frames = static_cast<int>(std::round(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      engine.Step(kFrame);
      if (each()) {
        return true;
      }
    }
    return false;
  }

  // Seconds until the bus goes `kmh` or faster, or -1.
  float TimeToReach(float kmh, float maxSeconds) {
    const float start = Time::time();
    // At least one frame runs before the first check, so success gives a time above 0 even if the
    // bus is already fast enough, and callers can test for that.
    const bool reached = RunWatching(maxSeconds, [&] { return bus.car->speed() >= kmh; });
    return reached ? Time::time() - start : -1.0f;
  }

  // Leaves the engine running and the throttle fully down, so a test that wants to coast or brake
  // must press again. A failed ASSERT leaves only this helper, not the calling test.
  void ReachSpeed(float kmh) {
    bus.car->StartEngine();
    Press(1.0f);
    ASSERT_GT(TimeToReach(kmh, 30.0f), 0.0f) << "the bus never reached " << kmh << " km/h";
  }
};

TEST_F(BusTest, StandsStillOnFlatRoadWithoutInput) {
  // Lets the bus settle on its wheels before the reference position is taken.
  engine.RunFor(0.5f);
  const glm::vec3 start = pose().position();
  float worstTilt = 0.0f;
  RunWatching(5.0f, [&] {
    worstTilt = std::max(worstTilt, TiltDegrees(pose()));
    return false;
  });
  const glm::vec3 drift = pose().position() - start;
  EXPECT_LT(glm::length(glm::vec2(drift.x, drift.z)), 0.01f);
  EXPECT_LT(std::abs(drift.y), 0.01f);
  EXPECT_LT(worstTilt, 0.5f);
  EXPECT_NEAR(start.y, 0.0f, 0.03f) << "the origin stands on the road";
  for (int i = 0; i < bus.car->wheelCount(); ++i) {
    EXPECT_TRUE(bus.car->wheel(i).inContact) << "wheel " << i;
  }
  EXPECT_EQ(bus.car->direction(), 0);
  EXPECT_LT(bus.car->speed(), 0.1f);
}

TEST_F(BusTest, FullThrottleAcceleratesUpToTheMaximumSpeedAndABoostRaisesIt) {
  pose().SetPosition({0.0f, 0.0f, -900.0f});  // room for a kilometre and a half
  bus.car->StartEngine();
  Press(1.0f);
  const float toThirty = TimeToReach(30.0f, 20.0f);
  RecordProperty("seconds_0_to_30_kmh", std::to_string(toThirty));
  EXPECT_GT(toThirty, 3.0f) << "a loaded bus is no sports car";
  EXPECT_LT(toThirty, 9.0f);
  float fastest = 0.0f;
  // Clears the peak on every call, so the run after the boost is judged on its own. The peak
  // checks for overshoot, while the speed at the end shows that the limit is nearly reached.
  const auto topSpeed = [&](float seconds) {
    fastest = 0.0f;
    RunWatching(seconds, [&] {
      fastest = std::max(fastest, bus.car->speed());
      return false;
    });
  };
  topSpeed(30.0f);
  EXPECT_LE(fastest, bus.car->maxspeed);
  EXPECT_GT(bus.car->speed(), bus.car->maxspeed - 2.0f) << "it gets there";
  EXPECT_EQ(bus.car->direction(), 1);
  EXPECT_GT(pose().position().z, -500.0f) << "forward is the bus's +z";
  EXPECT_LT(TiltDegrees(pose()), 1.0f);

  bus.car->maxspeed += 20.0f;  // the game's speed boost
  topSpeed(25.0f);
  EXPECT_LE(fastest, bus.car->maxspeed);
  EXPECT_GT(bus.car->speed(), bus.car->maxspeed - 3.0f);
}

TEST_F(BusTest, BrakeStopsTheBusAndHeldAtAStandstillReversesUpToTheLimit) {
  ReachSpeed(40.0f);
  Press(0.0f, 1.0f);
  const glm::vec3 brakingFrom = pose().position();
  const float start = Time::time();
  // Ends in the first frame that reports a standstill, so the time and the distance do not include
  // the reversing that follows.
  ASSERT_TRUE(RunWatching(15.0f, [&] { return bus.car->direction() == 0; }));
  const float seconds = Time::time() - start;
  const float distance = glm::distance(pose().position(), brakingFrom);
  RecordProperty("braking_40_to_0_seconds", std::to_string(seconds));
  RecordProperty("braking_40_to_0_metres", std::to_string(distance));
  EXPECT_LT(seconds, 5.0f);
  EXPECT_LT(distance, 35.0f);

  float fastestBack = 0.0f;
  // The brake is still held from the stop above, and that alone now drives the bus backwards.
  // speed() is compared with the reverse limit without a sign; direction() tells which way it
  // goes.
  RunWatching(15.0f, [&] {
    fastestBack = std::max(fastestBack, bus.car->speed());
    return false;
  });
  EXPECT_EQ(bus.car->direction(), -1) << "the held brake drives backwards once stopped";
  EXPECT_LE(fastestBack, bus.car->reverseSpeed);
  EXPECT_GT(bus.car->speed(), bus.car->reverseSpeed - 2.0f);

  Press(1.0f);  // throttle while rolling backwards brakes first, then drives forward
  ASSERT_TRUE(RunWatching(10.0f, [&] { return bus.car->direction() == 1; }));
}

TEST_F(BusTest, FullSteeringDrivesACircleWithoutRollingOver) {
  ReachSpeed(20.0f);
  // The player's foot keeps the bus near 20 km/h.
  const auto holdTwenty = [&] {
    // Half throttle below 20 km/h and none above it, with the steering held fully to the right
    // throughout.
    Press(bus.car->speed() < 20.0f ? 0.5f : 0.0f, 0.0f, 1.0f);
    return false;
  };
  RunWatching(8.0f, holdTwenty);  // into the circle
  // Start values beyond any position on the road, so the first frame replaces both.
  glm::vec3 low(1e9f), high(-1e9f);
  float worstTilt = 0.0f;
  RunWatching(30.0f, [&] {
    holdTwenty();
    low = glm::min(low, pose().position());
    high = glm::max(high, pose().position());
    worstTilt = std::max(worstTilt, TiltDegrees(pose()));
    return false;
  });
  // The two extents are both diameters, so a quarter of their sum is the mean radius: 30 and 30
  // metres give 15.
  const float radius = 0.25f * ((high.x - low.x) + (high.z - low.z));
  RecordProperty("circle_radius_metres", std::to_string(radius));
  RecordProperty("circle_kmh", std::to_string(bus.car->speed()));
  EXPECT_GT(radius, 8.0f);
  EXPECT_LT(radius, 25.0f);
  EXPECT_LT(worstTilt, 8.0f);
  EXPECT_GT(pose().up().y, 0.95f);
  EXPECT_LT(std::abs(high.x - low.x - (high.z - low.z)), 0.2f * radius) << "a round circle";
  // The sum is twice the x of the circle's centre. The bus started at x 0 heading along +z, so a
  // right turn puts the centre about one radius to the right and the sum near two radii; a left
  // turn would make it negative.
  EXPECT_GT(low.x + high.x, radius) << "steering right turns toward the bus's right (+x)";
}

TEST_F(BusTest, WithoutPlayerControlTheBrakesHoldTheBusWhateverIsPressed) {
  ReachSpeed(30.0f);
  bus.car->canControl = false;
  Press(1.0f, 0.0f, 1.0f);
  ASSERT_TRUE(RunWatching(6.0f, [&] { return bus.car->speed() < 0.5f; }));
  // Below 0.5 km/h is not yet standing, so the rest of the motion dies away before the position is
  // noted.
  engine.RunFor(0.5f);
  const glm::vec3 held = pose().position();
  engine.RunFor(3.0f);
  EXPECT_LT(glm::distance(pose().position(), held), 0.01f);
  // The wheel's axle turned into world space. A dot product of 0.9999 with the bus's right axis
  // allows less than one degree of steering.
  const glm::vec3 axle = bus.car->wheel(0).rotation * glm::vec3(1, 0, 0);
  EXPECT_GT(glm::dot(axle, pose().right()), 0.9999f) << "the front wheels are straight again";

  bus.car->canControl = true;
  // Nothing is pressed again here: the full throttle set while control was off takes effect as
  // soon as it returns.
  EXPECT_GT(TimeToReach(10.0f, 10.0f), 0.0f) << "control comes back with the pedals as they are";
}

TEST_F(BusTest, WithTheEngineOffThrottleDoesNothingAndAKilledEngineCoasts) {
  // The engine has not been started yet; ReachSpeed does that further down.
  Press(1.0f);
  engine.RunFor(3.0f);
  EXPECT_FALSE(bus.car->engineRunning());
  EXPECT_LT(glm::length(glm::vec2(pose().position().x, pose().position().z)), 0.01f);

  ReachSpeed(40.0f);
  bus.car->KillEngine();
  engine.RunFor(2.0f);
  const float coasting = bus.car->speed();
  EXPECT_LT(coasting, 40.0f) << "no drive once the engine is off";
  EXPECT_GT(coasting, 25.0f) << "but it rolls on";
  Press(0.0f, 1.0f);
  EXPECT_TRUE(RunWatching(5.0f, [&] { return bus.car->direction() == 0; })) << "brakes still work";
}

TEST_F(BusTest, TheHandbrakeStopsTheBusAndHoldsItAgainstTheThrottle) {
  ReachSpeed(30.0f);
  Press(0.0f);
  // Separate from the pedals, so the full throttle pressed below works against it. That throttle
  // is still down when the handbrake is released and drives the bus off again.
  bus.controls->SetHandbrake(true);
  EXPECT_TRUE(RunWatching(5.0f, [&] { return bus.car->direction() == 0; }));
  Press(1.0f);
  engine.RunFor(0.5f);
  const glm::vec3 held = pose().position();
  engine.RunFor(2.0f);
  EXPECT_LT(glm::distance(pose().position(), held), 0.05f);
  bus.controls->SetHandbrake(false);
  EXPECT_GT(TimeToReach(10.0f, 10.0f), 0.0f);
}

TEST_F(BusTest, PlacingTheBusByItsTransformLeavesItStandingThere) {
  ReachSpeed(40.0f);
  // Gives the bus speed and turning motion, so that the placement has something to cancel.
  Press(1.0f, 0.0f, 1.0f);
  engine.RunFor(1.0f);  // fast, steering, mid-corner
  const glm::vec3 bay{40.0f, 0.0f, -60.0f};
  const glm::quat facing = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
  pose().SetPositionAndRotation(bay, facing);
  Press(0.0f);
  engine.Step(kFrame);
  // Leaves out the vertical part of the velocity, since only sliding over the ground matters here.
  EXPECT_LT(glm::length(bus.body->velocity() * glm::vec3(1, 0, 1)), 0.01f);
  EXPECT_LT(glm::length(bus.body->angularVelocity()), 0.01f);
  float worstTilt = 0.0f;
  RunWatching(2.0f, [&] {
    worstTilt = std::max(worstTilt, TiltDegrees(pose()));
    return false;
  });
  EXPECT_LT(glm::distance(pose().position(), bay), 0.03f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // ignored.
  EXPECT_GT(std::abs(glm::dot(pose().rotation(), facing)), 0.9999f);
  EXPECT_LT(worstTilt, 0.5f) << "the wheels take the bus as it stands, without a bounce";
  for (int i = 0; i < bus.car->wheelCount(); ++i) {
    EXPECT_TRUE(bus.car->wheel(i).inContact) << "wheel " << i;
  }
}

TEST_F(BusTest, ATriggerOnTheRoadIsDrivenThroughWithoutADip) {
  GameObject* checkpoint = GameObject::Create("checkpoint");
  // Up to 0.7 m: into the hull, below where the wheel rays start, so they meet it first.
  checkpoint->transform().SetPosition({0.0f, -0.05f, 40.0f});
  auto* volume = checkpoint->AddComponent<BoxCollider>();
  // 1.5 m high around a centre 5 cm below the road gives a top at 0.7 m; along the road it covers
  // z 37 to 43.
  volume->size = {8.0f, 1.5f, 6.0f};
  volume->isTrigger = true;
  checkpoint->AddComponent<TriggerEars>(heard);
  // A trigger of the bus itself around its wheels, as the game's bus carries.
  GameObject* door = GameObject::Create("door", &pose());
  auto* doorVolume = door->AddComponent<BoxCollider>();
  // Reaches from 0.1 m below the road to 0.5 m above it and travels with the bus, so it is around
  // the wheels the whole way.
  doorVolume->size = {3.0f, 0.6f, 12.0f};
  doorVolume->center = {0.0f, 0.2f, 0.0f};
  doorVolume->isTrigger = true;

  ReachSpeed(30.0f);
  Press(0.0f);
  const float rideHeight = pose().position().y;
  float lowest = rideHeight;
  bool allWheelsDown = true;
  RunWatching(6.0f, [&] {
    lowest = std::min(lowest, pose().position().y);
    for (int i = 0; i < bus.car->wheelCount(); ++i) {
      // Stays false after a single frame in which a wheel loses contact, so a short hop over the
      // trigger cannot be missed.
      allWheelsDown = allWheelsDown && bus.car->wheel(i).inContact;
    }
    return false;
  });
  EXPECT_GT(pose().position().z, 60.0f) << "the bus went through";
  // Only entries with the bus's own name are counted, and driving through must give exactly one.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "bus"), 1) << "and the trigger noticed it";
  EXPECT_TRUE(allWheelsDown);
  EXPECT_GT(lowest, rideHeight - 0.005f);
}

TEST_F(BusTest, EngineSoundFollowsSpeedBetweenItsVolumes) {
  auto* sound = bus.root->AddComponent<AudioSource>();
  sound->clip = std::make_shared<AudioClip>("engine", 2.0f);
  sound->loop = true;
  bus.car->engineSound = sound;
  bus.car->StartEngine();
  engine.RunFor(0.5f);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_NEAR(sound->volume(), 0.3f, 1e-3f) << "idle";
  const float idlePitch = sound->pitch;
  Press(1.0f);
  // Start values at the wrong ends, so the first sample replaces both.
  float lowest = 1.0f, highest = 0.0f;
  RunWatching(20.0f, [&] {
    lowest = std::min(lowest, sound->volume());
    highest = std::max(highest, sound->volume());
    return false;
  });
  EXPECT_GE(lowest, 0.3f);
  // The small allowance is for float rounding when the volume reaches its upper end.
  EXPECT_LE(highest, 0.35f + 1e-6f);
  EXPECT_GT(sound->volume(), 0.34f) << "near full speed";
  EXPECT_GT(sound->pitch, idlePitch);

  bus.car->minEngineVolume = bus.car->maxEngineVolume = 0.0f;  // the game's silent setting
  // The new limits reach the sound through the controller's updates, so a few frames must run
  // first.
  engine.RunFor(0.1f);
  EXPECT_FLOAT_EQ(sound->volume(), 0.0f);
  bus.car->KillEngine();
  // No frame runs after KillEngine, so the sound has to stop within the call itself.
  EXPECT_FALSE(sound->isPlaying());
}

}  // namespace
}  // namespace platform
