// Makes the audio sources heard: opens a sound device through SDL_mixer and, once a frame,
// turns what every enabled AudioSource plays (clip, one-shots, volume, pitch, pauses) into the
// voices of its mixer. Without it, or muted, the game runs with the same state and no sound.
//
// Opening a device takes a tenth of a second or more where there is no sound card (a failed
// probe, then the fallback), so it happens on a worker thread while the first frames are drawn.
// Until the device is open the sources play on silently by their own clocks; once it is, every
// sound joins at the position its source has reached: music and loops are in step, a one-shot
// still sounding is heard for the rest of it, and one already over is not heard at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundMixer.h"
#include "platform/core/EngineModule.h"

namespace platform {

class AudioSource;
class Engine;

class MixerBackend : public EngineModule {
 public:
  // Starts opening the sound device; when there is none (no sound card) it falls back to SDL's
  // "dummy" driver, and when even that fails the backend stays closed and silent. The worker
  // calls `beforeOpening` first, if given: a test holds the opening back with it.
  explicit MixerBackend(std::function<void()> beforeOpening = nullptr);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  // The backend as a module of `engine`, which owns it; none when `mute`, and then no sound
  // device is opened at all.
  static MixerBackend* AttachTo(Engine& engine, bool mute);
  // Whether any sound device is open in this process; ask once no backend is still opening.
  static bool AnyDeviceOpen();

  // Waits for the opening to end; whether a device is open.
  bool WaitUntilOpen();
  // SDL's name of the driver in use ("pulseaudio", "alsa", "dummy", ...); empty when closed.
  // Waits for the opening to end.
  std::string driver();
  // The length of `clip` as decoded for playing, in seconds; 0 when it cannot be played.
  // Waits for the opening to end.
  float DecodedLength(const AudioClip& clip);
  // Voices still sounding or fading out.
  std::size_t voiceCount() { return mixer.voiceCount(); }

  // Step 7 of the frame: the sources are final for this frame by then.
  void Draw() override;

 private:
  struct ShotSeen {
    std::uint64_t id;
    float position;
    float length;
  };
  // What the backend remembers of a source between frames.
  struct SourceState {
    std::uint64_t id = 0;
    AudioClipPtr clip;       // the clip of the current play
    std::uint64_t play = 0;  // the current play of the clip, 0 when none
    float lastTime = 0.0f;
    std::vector<ShotSeen> shots;
    bool seen = false;
  };

  // What a worker's attempt to open the device gives; SDL's errors are its thread's own.
  struct Device {
    bool open = false;
    int rate = 0;
    int channels = 0;
    std::string error;  // why it did not open
  };

  static Device OpenDevice();
  // Moves the opening on from its worker's result, waiting for it only when `wait`; whether
  // a device is open.
  bool Opened(bool wait);
  void StartOpening(std::function<void()> beforeOpening);
  // The samples of `clip` once decoded; none while its file is still being decoded (the first
  // time it is asked for) and for a file that cannot be played.
  SoundMixer::SamplesPtr SamplesFor(const AudioClip& clip);
  std::shared_future<SoundMixer::SamplesPtr>& DecodingOf(const AudioClip& clip);
  SoundMixer::SamplesPtr Decode(const std::string& name, const std::string& path) const;
  void WantClip(const AudioSource& source, SourceState& state, bool held, float dt,
                std::vector<SoundMixer::Wanted>& wanted);
  void WantShots(const AudioSource& source, SourceState& state, bool held, float dt,
                 std::vector<SoundMixer::Wanted>& wanted);
  static bool Restarted(const AudioSource& source, const SourceState& state, float dt);
  static void Fill(void* self, std::uint8_t* stream, int length);

  // The device's opening, handed over when its worker is done; the fields below are the main
  // thread's from then on.
  std::future<Device> opening;
  bool fallingBack = false;  // the first attempt failed: the dummy driver is being opened
  std::string firstError;
  bool open = false;
  int rate = 0;
  int channels = 0;
  SoundMixer mixer;
  // Decoded once per file, off the main thread (a music track takes a tenth of a second, too
  // long for a frame), and kept until shutdown; a file that failed is kept as empty, so it
  // is reported once.
  std::unordered_map<std::string, std::shared_future<SoundMixer::SamplesPtr>> decoded;
  mutable std::mutex decoding;  // one file at a time
  std::unordered_map<const AudioSource*, SourceState> sources;
  std::uint64_t lastSourceId = 0;
  std::uint64_t lastPlay = 0;
};

}  // namespace platform
