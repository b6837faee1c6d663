// The mix of every voice heard: called from the sound device's thread to fill its buffer, and
// told once a frame from the main thread what should sound. Each voice plays mono samples at
// its own pitch by resampling, so a pitched loop (the bus's engine) needs no second decoder.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace platform {

class SoundMixer {
 public:
  // Mono samples at the device's rate.
  using Samples = std::vector<std::int16_t>;
  using SamplesPtr = std::shared_ptr<const Samples>;

  struct VoiceKey {
    std::uint64_t source = 0;  // which player
    std::uint64_t item = 0;    // which of its sounds: a clip play or a one-shot
    bool oneShot = false;
    bool operator==(const VoiceKey&) const = default;
  };

  struct Wanted {
    VoiceKey key;
    SamplesPtr samples;  // never empty
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool held = false;      // paused: silent, and its position stays
    double startFrame = 0;  // where a voice not yet sounding begins
  };

  // What should sound now. A clip voice that is no longer wanted fades out; a one-shot that is
  // no longer wanted plays to its end, since its player forgets it once its own clock says so.
  void Apply(const std::vector<Wanted>& wanted);
  // Fades out every voice of `source` (stopped or gone).
  void Cut(std::uint64_t source);
  // Fills `out` (interleaved, `channels` per frame) with the mix and moves every voice on.
  void Mix(std::span<std::int16_t> out, int channels);

  // How many voices still sound or fade: for tests and the log.
  std::size_t voiceCount();

 private:
  struct Voice {
    Wanted wanted;
    double position = 0;  // in frames of the samples
    float gain = 0.0f;    // follows the wanted volume in small steps, so changes never click
    bool released = false;
    bool done = false;        // silent from now on
    bool stillWanted = true;  // a finished voice stays while wanted, so it never starts again
  };

  static float Next(Voice& voice);
  static void MixVoice(Voice& voice, std::span<float> into);

  std::mutex lock;  // between the main thread and the device's
  std::vector<Voice> voices;
  std::vector<float> scratch;
};

}  // namespace platform
