// The music player on a headless engine: the music switch at scene start and when flipped, track
// changes, and the one live player per scene.
#include "audio/MusicBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SettingHandler.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

using platform::AudioClip;
using platform::AudioClipPtr;
using platform::AudioSource;
using platform::GameObject;
using platform::PlayerPrefs;

AudioClipPtr Clip(std::string name, float seconds) {
  // Each call makes a separate clip, so the tests can tell tracks apart by pointer.
  return std::make_shared<const AudioClip>(std::move(name), seconds);
}

class MusicBaseTest : public testsupport::GameFixture {
 protected:
  // The lengths matter: one second of play stays inside either track, while three seconds run past
  // the end of the second.
  const std::vector<AudioClipPtr> tracks = {Clip("track0", 10.0f), Clip("track1", 2.0f)};

  // As a later run finds it: defaults written, the music switch as `stored` says.
  static void StoreMusicSwitch(const char* stored) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::isFirstTime, 1);
    PlayerPrefs::SetString(PlayerPrefsHandler::music, stored);
  }

  // As a scene builder makes it: the source first, then the player. Its Start runs in the next
  // frame.
  MusicBase* AddPlayer(const std::string& name = "Music") {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<AudioSource>();
    auto* player = object->AddComponent<MusicBase>();
    player->music = tracks;
    return player;
  }

  // The one frame lets Start run, so the player returned already follows the stored switch.
  MusicBase* StartedPlayer() {
    MusicBase* player = AddPlayer();
    engine.Step(kFrame);
    return player;
  }
};

// One stored switch value with the volume and session flag it must lead to.
struct StartCase {
  const char* stored;
  float volume;
  bool music;
};

// A suite of its own, because GoogleTest does not let plain and parameterised tests share one.
class MusicBaseStartTest : public MusicBaseTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MusicBaseStartTest, SceneStartFollowsTheStoredSwitch) {
  StoreMusicSwitch(GetParam().stored);
  // The flag begins as the opposite of what is expected, so the last check passes only if the
  // scene start sets it.
  GameConstants::Music = !GetParam().music;
  MusicBase* player = StartedPlayer();
  player->Play(0);
  engine.Step(kFrame);

  EXPECT_TRUE(player->audioSource->isPlaying()) << "silenced music keeps running";
  EXPECT_FLOAT_EQ(player->audioSource->volume(), GetParam().volume);
  EXPECT_EQ(GameConstants::Music, GetParam().music);
}

INSTANTIATE_TEST_SUITE_P(Switch, MusicBaseStartTest,
                         ::testing::Values(StartCase{"ON", 0.2f, true},
                                           StartCase{"OFF", 0.0f, false}));

// The player listens to the setting handler, and one flip must reach the volume, the stored text
// and the session flag together. It goes from off to on and back.
TEST_F(MusicBaseTest, FlippingTheSwitchSetsVolumeStoredTextAndSessionFlag) {
  StoreMusicSwitch("OFF");
  MusicBase* player = StartedPlayer();
  player->Play(0);
  engine.RunFor(1.0f);
  // No frame runs between this reading and the checks below, so a changed position could come only
  // from the flips.
  const float position = player->audioSource->time();

  SettingHandler::Instance().ChangeMusicSetting();
  // Switching on during play gives 0.25, whereas a scene that starts with the switch on plays at
  // 0.2.
  EXPECT_FLOAT_EQ(player->audioSource->volume(), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::music), "ON");
  EXPECT_TRUE(GameConstants::Music);

  SettingHandler::Instance().ChangeMusicSetting();
  EXPECT_FLOAT_EQ(player->audioSource->volume(), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::music), "OFF");
  EXPECT_FALSE(GameConstants::Music);
  EXPECT_EQ(player->audioSource->clip, tracks[0]) << "silencing keeps the track";
  EXPECT_FLOAT_EQ(player->audioSource->time(), position) << "and its position";
  EXPECT_TRUE(player->audioSource->isPlaying());
}

TEST_F(MusicBaseTest, PlayRestartsWithTheNewTrackLooping) {
  MusicBase* player = StartedPlayer();
  player->Play(0);
  engine.RunFor(1.0f);

  player->Play(1);
  EXPECT_EQ(player->audioSource->clip, tracks[1]);
  EXPECT_FLOAT_EQ(player->audioSource->time(), 0.0f);
  // Three seconds on a track of two: it can still be playing only because it loops.
  engine.RunFor(3.0f);  // longer than track 1
  EXPECT_TRUE(player->audioSource->isPlaying());
  EXPECT_TRUE(player->audioSource->loop);
}

TEST_F(MusicBaseTest, PlayOutsideTheTableLeavesTheMusicAlone) {
  MusicBase* player = StartedPlayer();
  player->Play(0);
  engine.RunFor(1.0f);
  const float position = player->audioSource->time();

  // Just below the table, just past its two tracks, and far outside. No frame runs in the loop, so
  // the position must match exactly.
  for (int track : {-1, 2, 1000}) {
    player->Play(track);
    EXPECT_EQ(player->audioSource->clip, tracks[0]) << "track " << track;
    EXPECT_FLOAT_EQ(player->audioSource->time(), position) << "track " << track;
    EXPECT_TRUE(player->audioSource->isPlaying()) << "track " << track;
  }
}

// The track is stopped one second in, so a time of 0 shows that it starts over rather than going
// on from where it stopped.
TEST_F(MusicBaseTest, PlayMusicResumesTheStoppedTrackFromItsStart) {
  MusicBase* player = StartedPlayer();
  player->Play(1);
  engine.RunFor(1.0f);

  player->StopMusic();
  EXPECT_FALSE(player->audioSource->isPlaying());
  player->PlayMusic();
  EXPECT_TRUE(player->audioSource->isPlaying());
  EXPECT_EQ(player->audioSource->clip, tracks[1]);
  EXPECT_FLOAT_EQ(player->audioSource->time(), 0.0f);
}

// Both players exist before the first frame, so the duplicate is settled when they start, in
// favour of the one created first.
TEST_F(MusicBaseTest, ASecondPlayerRemovesItsObjectAndTheFirstStaysLive) {
  StoreMusicSwitch("ON");
  MusicBase* first = AddPlayer("first");
  // A Ref reads as empty once its object is destroyed, where a plain pointer would dangle.
  platform::Ref<GameObject> second = &AddPlayer("second")->gameObject();
  engine.Step(kFrame);

  EXPECT_FALSE(second) << "the duplicate's object is destroyed";
  EXPECT_EQ(MusicBase::instance(), first);
  EXPECT_FLOAT_EQ(first->audioSource->volume(), 0.2f);
  // Only the first listens: a handler left behind by the duplicate would touch freed memory.
  SettingHandler::Instance().ChangeMusicSetting();
  EXPECT_FLOAT_EQ(first->audioSource->volume(), 0.0f);
}

// Instance is the kept reference and instance() the lookup that fills it when it is empty. With no
// player in the scene the lookup gives null.
TEST_F(MusicBaseTest, InstanceIsFoundInTheSceneOrIsNone) {
  EXPECT_EQ(MusicBase::instance(), nullptr);

  MusicBase* player = StartedPlayer();
  // Emptied by hand, so the next call has to search the scene instead of returning what Start
  // kept.
  MusicBase::Instance.Reset();
  EXPECT_EQ(MusicBase::instance(), player) << "searched for";
  EXPECT_EQ(MusicBase::Instance.Get(), player) << "and kept";

  // The kept reference must not outlive the player: after the destruction the lookup finds neither
  // it nor another one.
  platform::Object::Destroy(&player->gameObject());
  engine.Step(kFrame);
  EXPECT_EQ(MusicBase::instance(), nullptr);
}

// The stored text is written by the player's handler, not by the setting handler. Once the player
// is gone, a flip therefore leaves the text at "OFF".
TEST_F(MusicBaseTest, ARemovedPlayerNoLongerWritesTheSwitch) {
  StoreMusicSwitch("OFF");
  MusicBase* player = StartedPlayer();
  platform::Object::Destroy(&player->gameObject());
  engine.Step(kFrame);

  SettingHandler::Instance().ChangeMusicSetting();
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::music), "OFF");
}

TEST_F(MusicBaseTest, EachLoadOfAScenePlaysThroughItsOwnPlayer) {
  StoreMusicSwitch("ON");
  // The builder uses the fixture's tracks by reference, so the scene may be loaded only while this
  // test is running.
  platform::SceneManager::Register("Drive", -1,
                                   platform::WholeSceneBuilder([&](platform::Scene& scene) {
                                     GameObject* object = scene.CreateObject("Music");
                                     object->AddComponent<AudioSource>();
                                     object->AddComponent<MusicBase>()->music = tracks;
                                     // A copy left in the scene by mistake.
                                     GameObject* copy = scene.CreateObject("Music copy");
                                     copy->AddComponent<AudioSource>();
                                     copy->AddComponent<MusicBase>()->music = tracks;
                                   }));
  platform::SceneManager::LoadScene("Drive");
  engine.Step(kFrame);
  // Held as a Ref, so that after the second load it can show whether the first player was
  // destroyed.
  const platform::Ref<MusicBase> firstLoad = MusicBase::instance();
  ASSERT_TRUE(firstLoad);
  EXPECT_EQ(firstLoad->gameObject().name, "Music");

  // Loading the same scene again must not let the old player pass for the live one, or the new
  // scene's own player would remove itself as a duplicate.
  platform::SceneManager::LoadScene("Drive");
  engine.RunFor(0.1f);
  MusicBase* secondLoad = MusicBase::instance();
  ASSERT_NE(secondLoad, nullptr);
  EXPECT_FALSE(firstLoad) << "the first scene's player went with its scene";
  EXPECT_EQ(secondLoad->gameObject().name, "Music");
  // A count of one covers both cases: the copy is gone and nothing was carried over from the first
  // load.
  EXPECT_EQ(engine.activeScene().objectCount(), 1u) << "the copy removed itself";
  secondLoad->Play(1);
  // Checks what is heard from the new player, at the level for a start with the switch on.
  EXPECT_FLOAT_EQ(secondLoad->audioSource->AudibleVolume(), 0.2f);
}

}  // namespace
}  // namespace busline
