// The committed sounds: each file is there, is small, decodes, and is as long as the clip made
// from it says; a file that is missing or not a sound gives a silent clip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/GameAudios.h"
#include "audio/MusicBase.h"
#include "audio/SoundBase.h"
#include "platform/audio/AudioClipFile.h"
#include "platform/audio/MixerBackend.h"
#include "platform/storage/AssetPaths.h"
#include "platform/vehicle/CarController.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/SceneTable.h"
#include "support/GameFixture.h"

namespace platform {
namespace {

// A file in the sounds folder and the range its clip's length must lie in, both ends included.
struct Sound {
  const char* file;
  float shortest;  // seconds
  float longest;
};

// The music loops and the engine idle have lengths that players hear as such.
const std::vector<Sound> kSounds = {
    {"town-day.ogg", 20.0f, 40.0f}, {"town-evening.ogg", 20.0f, 40.0f},
    {"click.ogg", 0.01f, 0.2f},     {"horn.ogg", 0.3f, 2.0f},
    {"scream.ogg", 0.3f, 2.0f},     {"fail.ogg", 0.5f, 3.0f},
    {"complete.ogg", 0.5f, 3.0f},   {"ride-bar-complete.ogg", 0.3f, 2.0f},
    {"engine.ogg", 1.0f, 2.0f},
};

TEST(SoundClips, EveryFileDecodesToTheLengthOfItsClip) {
  // SDL's dummy driver needs no sound device, so the test runs on machines without one. The 1
  // replaces a value already set.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerBackend backend;
  const bool open = backend.WaitUntilOpen();  // its worker reads the variable
  // Cleared before the assertion, because a failed ASSERT_TRUE returns at once and would leave the
  // variable set for later tests.
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(open);
  std::uintmax_t bytes = 0;
  for (const Sound& sound : kSounds) {
    SCOPED_TRACE(sound.file);
    const std::filesystem::path file = AssetPaths::Resolve("sounds") / sound.file;
    // Has to stop the test here, as file_size throws for a file that does not exist.
    ASSERT_TRUE(std::filesystem::exists(file));
    bytes += std::filesystem::file_size(file);
    const AudioClipPtr clip = AudioClipFile::Load(sound.file, file);
    EXPECT_GE(clip->length(), sound.shortest);
    EXPECT_LE(clip->length(), sound.longest);
    // Two separate answers are compared, the length the clip states and the one the mixer decodes.
    // They may differ by 5 ms, so a clip of 1.5 s passes from 1.495 to 1.505 s.
    EXPECT_NEAR(backend.DecodedLength(*clip), clip->length(), 0.005f);
  }
  EXPECT_LT(bytes, 1024u * 1024u) << "the sounds stay well under a megabyte together";
}

TEST(SoundClips, AMissingOrForeignFileGivesASilentClip) {
  const busline::testsupport::TempFolder folder;
  const std::filesystem::path text = folder.path() / "notes.ogg";
  // Ogg pages begin with "OggS", so a check of the first four bytes alone would take this text for
  // a sound.
  std::ofstream(text) << "OggS but not really a sound";
  for (const std::filesystem::path& file : {folder.path() / "absent.ogg", text}) {
    SCOPED_TRACE(file.string());
    EXPECT_FALSE(AudioClipFile::Seconds(file).has_value());
    const AudioClipPtr clip = AudioClipFile::Load("broken", file);
    EXPECT_EQ(clip->length(), 0.0f);
    // The silent clip keeps its path, which lets a later message name the file at fault.
    EXPECT_EQ(clip->path(), file.string());
  }
}

using DrivingSceneSounds = busline::scenetest::DrivingSceneFixture;

TEST_F(DrivingSceneSounds, EveryClipOfTheSceneIsACommittedSound) {
  Enter(busline::SceneTable::Name(busline::SceneKind::kOpenWorld));
  const busline::GameAudios& effects = *busline::GameAudios::Instance;
  const CarController* bus = engine.FindObjectOfType<CarController>();
  ASSERT_NE(bus, nullptr);
  // A copy, so the effects added below do not end up in the music's own list.
  std::vector<AudioClipPtr> clips = busline::MusicBase::instance()->music;
  clips.insert(clips.end(), {busline::SoundBase::_instance->Click, effects.Fail, effects.Complete,
                             effects.HornSoundClip, effects.ScreamSound,
                             effects.RideBarCompleteSound, bus->engineSound->clip});
  for (const AudioClipPtr& clip : clips) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name());
    // A file that cannot be read gives a clip of length 0, not a null one, so the null check above
    // would not notice it.
    EXPECT_GT(clip->length(), 0.0f) << clip->path();
  }
}

}  // namespace
}  // namespace platform
