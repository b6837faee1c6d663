// What is heard: the real SDL_mixer backend playing to SDL's disk driver, whose written mix is
// read back and measured; what was played while the device was still opening; and its opening
// under the dummy driver or not at all when muted.
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/GameFixture.h"

namespace platform {
namespace {

using busline::testsupport::TempFolder;

// Plays tones through a real MixerBackend into SDL's disk driver and measures the samples it
// wrote. A round opens a backend and adds it to the engine, plays a source, steps the engine in
// real time, then closes the backend and reads the mix file. The mix is judged by its level, its
// loud stretches or its tone. The environment variables that choose the driver and the file must
// be set before the backend opens. The device tests at the end look only at opening and closing.
constexpr int kRate = 44100;  // what the backend asks the device for
constexpr int kChannels = 1;
constexpr float kFrame = 1.0f / 60.0f;
// One cycle is exactly 100 samples of the mix, and a 10 ms window holds about 4.4 cycles.
constexpr double kTone = 441.0;

// Sets an environment variable while it lives.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* variable, const std::string& value) : name(variable) {
    if (const char* old = std::getenv(variable)) {
      // Copied into a string, because the pointer from getenv may not survive the setenv below.
      previous = old;
    }
    setenv(variable, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (previous) {
      setenv(name, previous->c_str(), 1);
    } else {
      // A variable that was not set before is removed again, not left behind empty.
      unsetenv(name);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
  const char* name;
  std::optional<std::string> previous;
};

// A mono 16-bit WAV of a sine at kTone.
void WriteSine(const std::filesystem::path& file, float seconds) {
  // Half the mix rate, so the tone is heard at the right pitch only if the rate is converted.
  constexpr int rate = 22050;
  const auto count = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(file, std::ios::binary);
  // Writes the lowest byte first, as WAV requires: put(22050, 4) gives 22 56 00 00 in hex.
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
      out.put(static_cast<char>(value >> (8 * i) & 0xffu));
    }
  };
  out << "RIFF";
  // The size of all that follows this field: 36 header bytes and two per sample, so 44136 for one
  // second.
  put(36 + count * 2, 4);
  out << "WAVEfmt ";
  // The format chunk: its length, PCM, one channel, the sample rate, bytes per second, bytes per
  // frame and bits per sample.
  put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
  out << "data";
  put(count * 2, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const double phase = 2.0 * std::numbers::pi * kTone * i / rate;
    // A sine with a peak of 12000 has an RMS of about 8485, well above the thresholds of 3000 and
    // 500 used below.
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(12000.0 * std::sin(phase))), 2);
  }
}

// The mix, as 16-bit samples.
using Heard = std::vector<std::int16_t>;

double Rms(std::span<const std::int16_t> samples) {
  double sum = 0.0;
  for (const std::int16_t sample : samples) {
    // Summed as a double, since the squares of even a short loud stretch would overflow an int.
    sum += static_cast<double>(sample) * sample;
  }
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Returns a view into `heard`, which must outlive it. The count is capped because asking a span
// for more than it holds is undefined.
std::span<const std::int16_t> LastSeconds(const Heard& heard, double seconds) {
  const auto count = std::min(heard.size(), static_cast<std::size_t>(seconds * kRate));
  return std::span<const std::int16_t>(heard).last(count);
}

// Sign changes per second, over the samples loud enough to be the tone.
double CrossingsPerSecond(const Heard& heard) {
  std::size_t crossings = 0;
  std::size_t loud = 0;
  for (std::size_t i = 1; i < heard.size(); ++i) {
    // Leaves out silence without losing real crossings: at a peak of 12000 the tone moves about
    // 754 per sample near zero, so a pair across a crossing exceeds 200.
    if (std::abs(heard[i]) + std::abs(heard[i - 1]) < 200) {
      continue;
    }
    ++loud;
    crossings += (heard[i - 1] < 0) != (heard[i] < 0) ? 1 : 0;
  }
  // Divided by the loud samples only, so silence before or after does not lower the result. A sine
  // crosses zero twice a cycle, so 441 Hz gives 882.
  return loud == 0 ? 0.0 : static_cast<double>(crossings) * kRate / static_cast<double>(loud);
}

// Seconds of 10 ms windows that are loud, and in how many separate runs they come.
struct Loudness {
  double seconds = 0.0;
  int runs = 0;
};
Loudness LoudParts(const Heard& heard) {
  constexpr std::size_t window = kRate / 100;
  Loudness result;
  bool wasLoud = false;
  // Steps in whole windows of 441 samples; a shorter remainder at the end is not measured.
  for (std::size_t at = 0; at + window <= heard.size(); at += window) {
    const bool loud = Rms(std::span<const std::int16_t>(heard).subspan(at, window)) > 500.0;
    result.seconds += loud ? 0.01 : 0.0;
    // Counts a run only where quiet turns to loud, so an unbroken sound is one run however long it
    // is.
    result.runs += loud && !wasLoud ? 1 : 0;
    wasLoud = loud;
  }
  return result;
}

// The members depend on their order: the paths need the folder, and both environment variables are
// in place before the constructor body opens the first backend. The engine is destroyed before the
// backend, so the destructor detaches the backend while both still exist.
class MixerBackendTest : public ::testing::Test {
 protected:
  MixerBackendTest() {
    WriteSine(tone, 1.0f);
    WriteSine(blip, 0.2f);
    OpenAndWait();
  }
  ~MixerBackendTest() override {
    AudioListener::SetPause(false);
    engine.RemoveModule(backend.get());
  }

  // A new device, writing to a new mix file, once `beforeOpening` lets it open.
  void Open(std::function<void()> beforeOpening = nullptr) {
    // All devices write to the same path, so the old one must be closed before its file is removed
    // and a new one opens.
    if (backend) {
      Close();
    }
    std::filesystem::remove(mixFile);
    backend = std::make_unique<MixerBackend>(std::move(beforeOpening));
    engine.AddModule(backend.get());
  }
  // An ASSERT cannot be used in a constructor, so the checks sit in this helper. A failure leaves
  // only the helper; its caller carries on.
  void OpenAndWait() {
    Open();
    ASSERT_TRUE(backend->WaitUntilOpen());
    ASSERT_EQ(backend->driver(), "disk");
  }

  // The clip is told its length here, so `seconds` must match the file that was written.
  AudioSource* Speaker(const std::filesystem::path& file, float seconds, bool looping = true) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>("tone", seconds, file.string());
    source->loop = looping;
    return source;
  }

  // Steps the engine in real time, since the device plays in real time.
  void Play(float seconds) {
    const auto frame = std::chrono::duration<float>(kFrame);
    auto next = std::chrono::steady_clock::now();
    for (float played = 0.0f; played < seconds; played += kFrame) {
      engine.Step(kFrame);
      // Each deadline is counted from the one before, not from now, so a slow step shortens the
      // next sleep and delays do not add up.
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame);
      std::this_thread::sleep_until(next);
    }
  }

  // Closes the device and reads back what it was given.
  Heard Close() {
    // Detached first, so the engine keeps no pointer to a destroyed module. Destroying the backend
    // closes the device, and the file is read only after that.
    engine.RemoveModule(backend.get());
    backend.reset();
    std::ifstream in(mixFile, std::ios::binary);
    Heard heard;
    std::int16_t frame[kChannels];
    // Reads one frame at a time; an incomplete frame at the end fails the read and is dropped.
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
      heard.push_back(frame[0]);
    }
    return heard;
  }

  TempFolder folder;
  std::filesystem::path mixFile = folder.path() / "mix.raw";
  std::filesystem::path tone = folder.path() / "tone.wav";
  std::filesystem::path blip = folder.path() / "blip.wav";
  ScopedEnvironment driver{"SDL_AUDIODRIVER", "disk"};
  ScopedEnvironment output{"SDL_DISKAUDIOFILE", mixFile.string()};
  std::unique_ptr<MixerBackend> backend;
  Engine engine;
};

// Holds a device's opening back until it is let go.
class Gate {
 public:
  std::function<void()> Hold() {
    // std::function needs a callable that can be copied, which a shared future allows and a plain
    // one does not. The promise gives out its future once, so Hold may be called once per gate.
    return [opened = opened.get_future().share()] { opened.wait(); };
  }
  void LetGo() { opened.set_value(); }

 private:
  std::promise<void> opened;
};

TEST_F(MixerBackendTest, APlayingSourceIsHeardAndAStoppedOrPausedOneIsNot) {
  struct Case {
    const char* name;
    std::function<void(AudioSource&)> then;
    bool heard;
  };
  const std::vector<Case> cases = {
      {"playing on", [](AudioSource&) {}, true},
      {"stopped", [](AudioSource& s) { s.Stop(); }, false},
      {"paused", [](AudioSource& s) { s.Pause(); }, false},
      {"paused and resumed",
       [](AudioSource& s) {
         s.Pause();
         s.UnPause();
       },
       true},
      {"globally paused", [](AudioSource&) { AudioListener::SetPause(true); }, false},
      {"switched off by the settings", [](AudioSource& s) { s.SetVolume(0.0f); }, false},
      {"its object deactivated", [](AudioSource& s) { s.gameObject().SetActive(false); }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A new device for each case, so its mix holds nothing of the case before.
    OpenAndWait();
    AudioSource* source = Speaker(tone, 1.0f);
    source->Play();
    Play(0.25f);
    test.then(*source);
    Play(0.35f);
    const Heard heard = Close();
    ASSERT_GT(heard.size(), static_cast<std::size_t>(0.3 * kRate));
    // The mix covers about 0.6 s, so its first third ends near 0.2 s, before the action taken at
    // 0.25 s.
    EXPECT_GT(Rms(std::span<const std::int16_t>(heard).first(heard.size() / 3)), 3000.0)
        << "the first moments are heard in every case";
    // The action is followed by 0.35 s of play, so 0.2 s is left for sound already queued before
    // the part measured here.
    const double tail = Rms(LastSeconds(heard, 0.15));
    if (test.heard) {
      EXPECT_GT(tail, 3000.0);
    } else {
      EXPECT_LT(tail, 1.0);
    }
    Object::Destroy(&source->gameObject());
    engine.Step(kFrame);
    // The pause is global and would silence the next case.
    AudioListener::SetPause(false);
  }
}

TEST_F(MixerBackendTest, AOneShotPlaysOnceToItsEnd) {
  AudioSource* source = Speaker(tone, 1.0f);
  source->PlayOneShot(std::make_shared<AudioClip>("blip", 0.2f, blip.string()), 0.5f);
  Play(0.7f);
  // Has to be read before Close, which destroys the backend.
  EXPECT_EQ(backend->voiceCount(), 0u);
  const Loudness loud = LoudParts(Close());
  EXPECT_EQ(loud.runs, 1);
  EXPECT_NEAR(loud.seconds, 0.2, 0.03);
}

TEST_F(MixerBackendTest, StoppingASourceCutsItsOneShots) {
  AudioSource* source = Speaker(tone, 1.0f);
  source->PlayOneShot(std::make_shared<AudioClip>("long", 1.0f, tone.string()));
  Play(0.2f);
  source->Stop();
  Play(0.4f);
  EXPECT_EQ(backend->voiceCount(), 0u);
  // Uncut, the one-shot would be loud for 0.6 s. It is stopped at 0.2 s, and the rest of the bound
  // allows for sound already queued.
  EXPECT_LT(LoudParts(Close()).seconds, 0.35);
}

TEST_F(MixerBackendTest, PitchResamplesTheLoop) {
  for (const float pitch : {0.8f, 1.6f}) {
    SCOPED_TRACE(pitch);
    OpenAndWait();
    AudioSource* source = Speaker(tone, 1.0f);
    source->pitch = pitch;
    source->Play();
    Play(0.5f);
    // Pitch 0.8 turns 441 Hz into 352.8 Hz, or 705.6 crossings a second, and 705.6 / 882 is 0.8
    // again.
    EXPECT_NEAR(CrossingsPerSecond(Close()) / (2.0 * kTone), pitch, 0.03);
    Object::Destroy(&source->gameObject());
    engine.Step(kFrame);
  }
}

TEST_F(MixerBackendTest, AMissingFileIsLoggedOnceAndStaysSilent) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  const auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("mixer-test", sink));
  const std::filesystem::path missing = folder.path() / "nothing-here.ogg";
  Speaker(missing, 1.0f)->Play();
  // The same file is asked for again, by another source and as a one-shot, yet only one line may
  // be logged.
  Speaker(missing, 1.0f)->PlayOneShot(std::make_shared<AudioClip>("shot", 1.0f, missing.string()));
  Play(0.3f);
  spdlog::set_default_logger(previous);

  EXPECT_EQ(backend->voiceCount(), 0u);
  const std::vector<std::string> lines = sink->last_formatted();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("nothing-here.ogg"), std::string::npos);
  EXPECT_LT(Rms(Close()), 1.0);
}

TEST_F(MixerBackendTest, WhatPlaysWhileTheDeviceOpensJoinsWhereItsSourceHasGotTo) {
  const struct {
    const char* name;
    std::filesystem::path file;
    float seconds;
    bool loop;     // else a one-shot
    double heard;  // seconds of the second after the device opens
  } cases[] = {
      {"a loop plays on", tone, 1.0f, true, 1.0},
      {"a one-shot is heard for what is left of it", tone, 1.0f, false, 0.7},
      {"a one-shot over before the device opened is not heard", blip, 0.2f, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Gate gate;
    // Opened without waiting, since the gate is still shut and a wait here would never end.
    Open(gate.Hold());
    AudioSource* source = Speaker(c.file, c.seconds, c.loop);
    if (c.loop) {
      source->Play();
    } else {
      source->PlayOneShot(std::make_shared<AudioClip>("shot", c.seconds, c.file.string()));
    }
    // Sources move on while the device is held back: the one-second shot has 0.7 s left, the 0.2 s
    // blip is over, and the loop simply continues.
    Play(0.3f);
    gate.LetGo();
    ASSERT_TRUE(backend->WaitUntilOpen());
    Play(1.0f);
    EXPECT_NEAR(LoudParts(Close()).seconds, c.heard, 0.08);
    Object::Destroy(&source->gameObject());
    engine.Step(kFrame);
  }
}

// Opening the device, apart from the disk-writing fixture.
class MixerDeviceTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(MixerDeviceTest, OpensUnderTheDummyDriverAndFallsBackToIt) {
  for (const char* asked : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(asked);
    const ScopedEnvironment driver{"SDL_AUDIODRIVER", asked};
    {
      // Lives in a scope of its own, so that it is destroyed before the check that no device is
      // open.
      MixerBackend backend;
      EXPECT_TRUE(backend.WaitUntilOpen());
      EXPECT_EQ(backend.driver(), "dummy");
      EXPECT_TRUE(MixerBackend::AnyDeviceOpen());
    }
    EXPECT_FALSE(MixerBackend::AnyDeviceOpen()) << "the device closes with the backend";
  }
}

TEST_F(MixerDeviceTest, MutedOpensNoDevice) {
  const ScopedEnvironment driver{"SDL_AUDIODRIVER", "dummy"};
  // Muted, there is neither a backend nor a module in the engine, so callers must expect a null
  // result.
  EXPECT_EQ(MixerBackend::AttachTo(engine, true), nullptr);
  EXPECT_FALSE(MixerBackend::AnyDeviceOpen());
  EXPECT_EQ(engine.FindModule<MixerBackend>(), nullptr);
  MixerBackend* backend = MixerBackend::AttachTo(engine, false);
  ASSERT_NE(backend, nullptr);
  EXPECT_TRUE(backend->WaitUntilOpen());
  EXPECT_EQ(engine.FindModule<MixerBackend>(), backend);
  EXPECT_TRUE(MixerBackend::AnyDeviceOpen());
}

}  // namespace
}  // namespace platform
