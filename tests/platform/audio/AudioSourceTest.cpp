// Playback state of audio sources without a sound device.
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Steps an Engine that has no mixer backend added and checks what an AudioSource reports of
// itself: whether it plays, its position, its audible volume and its running one-shots. The main
// clip lasts one second, so expected positions follow directly from the time stepped. The
// listener's pause is global, so the destructor clears it before the next test.
class AudioSourceTest : public ::testing::Test {
 protected:
  ~AudioSourceTest() override { AudioListener::SetPause(false); }
  Engine engine;
  AudioSource* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  AudioClipPtr second = std::make_shared<AudioClip>("beep", 1.0f);
};

TEST_F(AudioSourceTest, AClipPlaysToItsEndUnlessItLoops) {
  source->clip = second;
  source->Play();
  engine.RunFor(0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 0.02f);
  // 1.1 s in all, past the end of the one-second clip.
  engine.RunFor(0.6f);
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  engine.RunFor(2.5f);
  EXPECT_TRUE(source->isPlaying());
  // 2.5 s is two full passes and half of a third.
  EXPECT_NEAR(source->time(), 0.5f, 0.05f);
}

TEST_F(AudioSourceTest, PauseKeepsThePositionAndTheGlobalPauseSilencesEverything) {
  source->clip = second;
  source->SetVolume(0.8f);
  source->Play();
  engine.RunFor(0.25f);
  source->Pause();
  engine.RunFor(0.5f);
  EXPECT_TRUE(source->isPaused());
  EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.0f);
  source->UnPause();
  // The half second stepped while paused has added nothing.
  EXPECT_NEAR(source->time(), 0.25f, 0.02f);
  EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.8f);
  AudioListener::SetPause(true);
  engine.RunFor(0.5f);
  EXPECT_FLOAT_EQ(source->AudibleVolume(), 0.0f);
  EXPECT_NEAR(source->time(), 0.25f, 0.02f) << "nothing advances while paused globally";
}

TEST_F(AudioSourceTest, SoundRunsOnTheRealClock) {
  source->clip = second;
  source->Play();
  // Stops game time, yet the position below still moves by the full 0.5 s.
  Time::SetTimeScale(0.0f);
  engine.RunFor(0.5f);
  EXPECT_NEAR(source->time(), 0.5f, 0.02f);
}

TEST_F(AudioSourceTest, StopEndsOneShotsAndPauseHoldsThem) {
  source->PlayOneShot(second);
  source->Pause();
  // Longer than the clip, so a one-shot that kept running would be gone.
  engine.RunFor(1.5f);
  EXPECT_EQ(source->oneShots().size(), 1u);
  source->UnPause();
  source->Stop();
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirClip) {
  source->PlayOneShot(second, 0.5f);
  source->PlayOneShot(std::make_shared<AudioClip>("click", 0.2f));
  // A null clip adds no entry, hence two below.
  source->PlayOneShot(nullptr);
  ASSERT_EQ(source->oneShots().size(), 2u);
  EXPECT_FLOAT_EQ(source->oneShots()[0].volumeScale, 0.5f);
  engine.RunFor(0.3f);
  EXPECT_EQ(source->oneShots().size(), 1u);
  // 1.1 s in all, so the one-second beep has ended too.
  engine.RunFor(0.8f);
  EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndPlayWithoutAClipDoesNothing) {
  source->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source->volume(), 0.0f);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace platform
