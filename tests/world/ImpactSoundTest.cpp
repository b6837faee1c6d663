// The showroom's landing thud: once per bus shown, with the music setting on only.
#include "world/ImpactSound.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/SoundBase.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "state/GameConstants.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

using platform::GameObject;

class ImpactSoundTest : public testsupport::GameFixture {
 protected:
  ImpactSoundTest() {
    // The physics module is added before any collider or body is created, since the landings come
    // from its simulation.
    engine.EmplaceModule<platform::PhysicsWorld>();
    GameObject* sound = GameObject::Create("Sound");
    source = sound->AddComponent<platform::AudioSource>();
    sound->AddComponent<SoundBase>();
    GameObject* stand = GameObject::Create("Stand");
    auto* trigger = stand->AddComponent<platform::BoxCollider>();
    // As a trigger the stand reports the bus without stopping it, so bodies fall on through.
    trigger->isTrigger = true;
    trigger->size = {6.0f, 1.0f, 14.0f};
    landing = stand->AddComponent<ImpactSound>();
    landing->impactSound = std::make_shared<const platform::AudioClip>("thud", 10.0f);
    // Landed and Music are static and outlive the fixture, so both are set before every test; a
    // flag left true by an earlier landing would silence the next test.
    ImpactSound::Landed = false;
    GameConstants::Music = true;
  }
  // Runs even after a failed check, so the test that turns the music off cannot leave it off for
  // later tests in the same process.
  ~ImpactSoundTest() override { GameConstants::Music = true; }

  // A body that falls through the stand's trigger from `height`.
  void Drop(float height) {
    GameObject* bus = GameObject::Create("Bus");
    bus->transform().SetPosition({0.0f, height, 0.0f});
    bus->AddComponent<platform::Rigidbody>();
    bus->AddComponent<platform::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
  }
  void Fall() {
    for (int frame = 0; frame < 60; ++frame) {
      engine.Step(kFrame);
    }
  }
  // The list of one-shots is never cleared here, so the count is a running total for the whole
  // test.
  std::size_t Thuds() const { return source->oneShots().size(); }

  platform::AudioSource* source = nullptr;
  ImpactSound* landing = nullptr;
};

TEST_F(ImpactSoundTest, TheFirstLandingPlaysOnceAtFullVolumeAndNoLaterOne) {
  // The two bodies start at different heights, so they reach the trigger one after the other. The
  // second arrives with Landed already true and must add no thud.
  Drop(3.0f);
  Drop(5.0f);
  Fall();
  ASSERT_EQ(Thuds(), 1u);
  EXPECT_EQ(source->oneShots().front().clip, landing->impactSound);
  EXPECT_FLOAT_EQ(source->oneShots().front().volumeScale, 1.0f);
  EXPECT_TRUE(ImpactSound::Landed);

  ImpactSound::Landed = false;  // the showroom shows the next bus
  Drop(3.0f);
  Fall();
  // Two in total: the one from the first pair of drops and one more after Landed was cleared.
  EXPECT_EQ(Thuds(), 2u);
}

TEST_F(ImpactSoundTest, WithTheMusicSettingOffNothingPlays) {
  // Switched off before the drop, as the setting must already be off when the body reaches the
  // trigger.
  GameConstants::Music = false;
  Drop(3.0f);
  Fall();
  EXPECT_EQ(Thuds(), 0u);
  EXPECT_FALSE(ImpactSound::Landed) << "the next landing with music on still plays";
}

}  // namespace
}  // namespace busline
