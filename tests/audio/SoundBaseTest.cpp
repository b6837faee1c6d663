// The effects player and the shared clip table on a headless engine: one-shots at their volumes,
// silenced by the sound switch, and one live player per scene.
#include "audio/SoundBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/GameAudios.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/storage/PlayerPrefs.h"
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
  return std::make_shared<const AudioClip>(std::move(name), seconds);
}

// What the listener hears of each one-shot under way.
std::vector<float> HeardOneShots(const AudioSource& source) {
  // The product models what a listener hears: a shot started at scale 0.25 on a source at volume 1
  // gives 0.25, and on a source at 0 gives 0. A silenced shot therefore still appears in the list,
  // as a zero.
  std::vector<float> heard;
  for (const AudioSource::OneShot& shot : source.oneShots()) {
    heard.push_back(shot.volumeScale * source.volume());
  }
  return heard;
}

class SoundBaseTest : public testsupport::GameFixture {
 protected:
  const AudioClipPtr click = Clip("click", 0.2f);
  const AudioClipPtr horn = Clip("horn", 1.5f);

  // Call this before the player's first frame, so that the stored text is already there when the
  // player starts.
  static void StoreSoundSwitch(const char* stored) {
    PlayerPrefs::SetInt(PlayerPrefsHandler::isFirstTime, 1);
    PlayerPrefs::SetString(PlayerPrefsHandler::sound, stored);
  }

  // No frame runs here, so a test can create two players before either has started. The
  // AudioSource goes on the object ahead of the player that plays through it.
  SoundBase* AddPlayer(const std::string& name = "Sound") {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<AudioSource>();
    auto* player = object->AddComponent<SoundBase>();
    player->Click = click;
    return player;
  }

  SoundBase* StartedPlayer() {
    SoundBase* player = AddPlayer();
    engine.Step(kFrame);
    return player;
  }
};

TEST_F(SoundBaseTest, OneShotsOverlapAtTheirVolumes) {
  StoreSoundSwitch("ON");
  SoundBase* player = StartedPlayer();

  player->PlayOne(horn, 0.25f);
  player->PlayOne(horn);
  player->ClickActionSound();
  // The list is in starting order. The first horn is heard at exactly its scale of 0.25, so the
  // source is at full volume, and the 0.5 of the second is what PlayOne uses when no volume is
  // given. The click plays at 1.
  EXPECT_EQ(HeardOneShots(*player->audioSource), (std::vector<float>{0.25f, 0.5f, 1.0f}));
  EXPECT_EQ(player->audioSource->oneShots().back().clip, click);

  engine.RunFor(0.5f);  // the click is over, the horns go on
  EXPECT_EQ(HeardOneShots(*player->audioSource), (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(SoundBaseTest, SoundSwitchedOffAtSceneStartSilencesEveryEffect) {
  StoreSoundSwitch("OFF");
  SoundBase* player = StartedPlayer();

  player->PlayOne(horn, 0.8f);
  player->ClickActionSound();
  // Two zeros rather than an empty list: with the switch off the effects still start, and it is
  // the source's volume that makes them silent.
  EXPECT_EQ(HeardOneShots(*player->audioSource), (std::vector<float>{0.0f, 0.0f}));
}

TEST_F(SoundBaseTest, FlippingTheSwitchSetsVolumeAndStoredText) {
  StoreSoundSwitch("ON");
  SoundBase* player = StartedPlayer();
  player->PlayOne(horn, 0.5f);

  SettingHandler::Instance().ChangeSoundSetting();
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::sound), "OFF");
  // No frame has run since the horn started, so it is still listed. Its scale of 0.5 is unchanged;
  // the source's volume of 0 brings the product to 0.
  EXPECT_EQ(HeardOneShots(*player->audioSource), (std::vector<float>{0.0f}))
      << "an effect under way is silenced too";

  SettingHandler::Instance().ChangeSoundSetting();
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::sound), "ON");
  EXPECT_FLOAT_EQ(player->audioSource->volume(), 1.0f);
}

TEST_F(SoundBaseTest, AnEffectWithoutAClipPlaysNothing) {
  SoundBase* player = StartedPlayer();
  player->Click = nullptr;
  player->ClickActionSound();
  player->PlayOne(nullptr, 1.0f);
  EXPECT_TRUE(player->audioSource->oneShots().empty());
}

TEST_F(SoundBaseTest, ASecondPlayerRemovesItselfAndARemovedOneStopsListening) {
  StoreSoundSwitch("ON");
  SoundBase* first = AddPlayer("first");
  // A Ref is held instead of a raw pointer because the object is destroyed during the next step,
  // and the Ref then tests false where a pointer would dangle.
  const platform::Ref<GameObject> second = &AddPlayer("second")->gameObject();
  engine.Step(kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundBase::_instance.Get(), first);

  platform::Object::Destroy(&first->gameObject());
  engine.Step(kFrame);
  EXPECT_FALSE(SoundBase::_instance);
  // With a live player this same call turns the stored "ON" into "OFF". Here the text stays, so
  // the change is made by the player's listener and not by the setting handler itself.
  SettingHandler::Instance().ChangeSoundSetting();
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPrefsHandler::sound), "ON") << "nobody listens any more";
}

TEST_F(SoundBaseTest, TheLastClipTableCreatedIsTheSharedOne) {
  EXPECT_FALSE(GameAudios::Instance);
  GameAudios* older = GameObject::Create("older")->AddComponent<GameAudios>();
  // No frame has run since the component was added, so the table becomes the shared one as it is
  // created.
  EXPECT_EQ(GameAudios::Instance.Get(), older);
  GameAudios* newer = GameObject::Create("newer")->AddComponent<GameAudios>();
  EXPECT_EQ(GameAudios::Instance.Get(), newer);

  // The older table is still alive at this point, yet the shared reference becomes empty instead
  // of falling back to it.
  platform::Object::Destroy(&newer->gameObject());
  engine.Step(kFrame);
  EXPECT_FALSE(GameAudios::Instance) << "no stale reference once the table is gone";
}

}  // namespace
}  // namespace busline
