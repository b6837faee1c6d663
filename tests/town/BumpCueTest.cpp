// The bump of a bus striking something solid, on a bus as the scenes build it with real Bullet:
// one thud per blow however long the bus stays pressed against the wall, and none for a kerb
// that the bus rolls onto slowly.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "audio/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/vehicle/BusScene.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "state/BusCatalog.h"
#include "support/GameFixture.h"
#include "town/BusBuilder.h"
#include "world/BumpCue.h"

namespace busline {
namespace {

using platform::GameObject;

class BumpCueTest : public testsupport::GameFixture {
 protected:
  BumpCueTest() {
    engine.EmplaceModule<platform::PhysicsWorld>();
    platform::vehicletest::MakeRoad();
    GameObject* sound = GameObject::Create("Sound");
    effects = sound->AddComponent<platform::AudioSource>();
    sound->AddComponent<SoundBase>();
    std::string error;
    std::optional<BusCatalog> catalog = BusCatalog::Load(BusCatalog::DefaultFile(), error);
    EXPECT_TRUE(catalog) << error;
    GameObject* bus = BusBuilder::Build(engine.activeScene(), 0, catalog->buses[0],
                                        {{0.0f, 0.0f, 0.0f}, 0.0f}, {});
    bus->SetActive(true);
    car = bus->GetComponent<platform::CarController>();
    car->StartEngine();
    engine.RunFor(1.0f, kFrame);  // settled on its wheels
  }

  // A solid block of `size` centred `ahead` of the bus's origin, standing on the road.
  static void Block(glm::vec3 ahead, glm::vec3 size) {
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition(ahead + glm::vec3(0.0f, size.y / 2.0f, 0.0f));
    block->AddComponent<platform::BoxCollider>()->size = size;
  }

  // Holds the pedals and the wheel for `seconds`, the throttle let off above `kmh`.
  void Drive(float seconds, float kmh, float steering = 0.0f) {
    platform::DrivingControls& pedals = *car->controls;
    pedals.SetSteering(steering);
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      pedals.SetThrottle(car->speed() < kmh ? 1.0f : 0.0f);
      Step();
    }
  }
  void Reverse(float seconds) {
    car->controls->SetThrottle(0.0f);
    car->controls->SetBrake(1.0f);
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
      Step();
    }
    car->controls->SetBrake(0.0f);
  }
  // One frame, noting each effect that began in it: a short thud is over long before the drive.
  void Step() {
    engine.Step(kFrame);
    for (const platform::AudioSource::OneShot& shot : effects->oneShots()) {
      if (shot.id > lastShot) {
        thuds.push_back(shot);
        lastShot = shot.id;
      }
    }
  }

  std::size_t Thuds() const { return thuds.size(); }

  platform::AudioSource* effects = nullptr;
  std::vector<platform::AudioSource::OneShot> thuds;
  std::uint64_t lastShot = 0;
  platform::CarController* car = nullptr;
};

TEST_F(BumpCueTest, AWallStruckAtSpeedThudsOnceForEachBlowNotForEveryFrameOfContact) {
  Block({0.0f, 0.0f, 40.0f}, {20.0f, 4.0f, 1.0f});
  Drive(8.0f, 100.0f);  // into the wall, then the throttle held against it
  ASSERT_EQ(Thuds(), 1u);
  const platform::AudioSource::OneShot& first = thuds.front();
  EXPECT_EQ(first.clip->name(), "Bump");
  EXPECT_GT(first.volumeScale, BumpCue::kSoftestVolume) << "a blow at speed is louder";
  EXPECT_LT(car->speed(), 1.0f) << "the wall holds the bus";

  Reverse(4.0f);
  Drive(6.0f, 100.0f);
  EXPECT_EQ(Thuds(), 2u) << "a second run at the wall is a second blow";
}

// The kerb wall as the town builds it: 0.45 m high, 0.3 m thick.
struct KerbCase {
  const char* what;
  glm::vec3 at;
  glm::vec3 size;
  float kmh;
  float steering;
  std::size_t thuds;
};

void PrintTo(const KerbCase& kerb, std::ostream* out) {
  *out << kerb.what;
}

class BumpCueKerbTest : public BumpCueTest, public ::testing::WithParamInterface<KerbCase> {};

TEST_P(BumpCueKerbTest, AKerbIsFeltOnlyWhenMetSquarelyAtSpeed) {
  const KerbCase& kerb = GetParam();
  Block(kerb.at, kerb.size);
  Drive(10.0f, kerb.kmh, kerb.steering);
  EXPECT_EQ(Thuds(), kerb.thuds) << kerb.what;
}

INSTANTIATE_TEST_SUITE_P(Kerbs, BumpCueKerbTest,
                         ::testing::Values(KerbCase{"brushed slowly at a slant",
                                                    {1.8f, 0.0f, 30.0f},
                                                    {0.3f, 0.45f, 60.0f},
                                                    6.0f,
                                                    0.15f,
                                                    0u},
                                           KerbCase{"met square at speed",
                                                    {0.0f, 0.0f, 30.0f},
                                                    {20.0f, 0.45f, 0.3f},
                                                    40.0f,
                                                    0.0f,
                                                    1u}));

}  // namespace
}  // namespace busline
