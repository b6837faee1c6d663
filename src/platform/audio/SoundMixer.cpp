/*
 * Mixes mono voices into the device's 16-bit buffer. Apply matches the wanted list to the voices
 * by key, starting or releasing them, and Mix later advances each voice, sums it into scratch and
 * drops the finished ones. The two sides share the voice list, so each public call takes the lock.
 * Gain moves a small step per frame, which makes starts, stops and pauses short fades.
 */
#include "platform/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace platform {

namespace {

// A volume change spreads over about 6 ms at 44.1 kHz: quick, yet without a click.
constexpr float kGainStep = 1.0f / 256.0f;
constexpr float kFullScale = static_cast<float>(std::numeric_limits<std::int16_t>::max());

float Approach(float value, float target) {
  return value + std::clamp(target - value, -kGainStep, kGainStep);
}

}  // namespace

void SoundMixer::Apply(const std::vector<Wanted>& wanted) {
  const std::scoped_lock guard(lock);
  for (Voice& voice : voices) {
    const auto match = std::find_if(wanted.begin(), wanted.end(), [&](const Wanted& want) {
      return want.key == voice.wanted.key;
    });
    voice.stillWanted = match != wanted.end();
    if (voice.stillWanted) {
      voice.wanted = *match;
      // A clip wanted again during its fade-out rises from its present gain, at its present
      // position.
      voice.released = false;
    } else if (!voice.wanted.key.oneShot) {
      voice.released = true;
    }
  }
  for (const Wanted& want : wanted) {
    const bool known = std::any_of(voices.begin(), voices.end(), [&](const Voice& voice) {
      return voice.wanted.key == want.key;
    });
    // Next indexes samples by position, so a start at or past the end makes no voice.
    if (!known && want.startFrame < static_cast<double>(want.samples->size())) {
      voices.push_back(Voice{want, want.startFrame});
    }
  }
}

void SoundMixer::Cut(std::uint64_t source) {
  const std::scoped_lock guard(lock);
  for (Voice& voice : voices) {
    voice.released = voice.released || voice.wanted.key.source == source;
  }
}

std::size_t SoundMixer::voiceCount() {
  const std::scoped_lock guard(lock);
  return voices.size();
}

float SoundMixer::Next(Voice& voice) {
  const Samples& samples = *voice.wanted.samples;
  const double length = static_cast<double>(samples.size());
  const auto at = static_cast<std::size_t>(voice.position);
  // The last frame blends into the first when looping, otherwise into itself. Position 2.25 gives
  // three quarters of frame 2 and one quarter of frame 3.
  const std::size_t after = at + 1 < samples.size() ? at + 1 : (voice.wanted.loop ? 0 : at);
  const auto blend = static_cast<float>(voice.position - static_cast<double>(at));
  const float value =
      static_cast<float>(samples[at]) * (1.0f - blend) + static_cast<float>(samples[after]) * blend;
  voice.position += voice.wanted.pitch;
  if (voice.position >= length) {
    if (voice.wanted.loop) {
      // The fraction past the end is kept, so the loop stays in time: length 4, position 3.5 and
      // pitch 1 give 0.5.
      voice.position = std::fmod(voice.position, length);
    } else {
      voice.done = true;
    }
  }
  return value;
}

void SoundMixer::MixVoice(Voice& voice, std::span<float> into) {
  const bool silenced = voice.released || voice.wanted.held;
  const float target = silenced ? 0.0f : voice.wanted.volume;
  for (float& frame : into) {
    voice.gain = Approach(voice.gain, target);
    // Gain steps before this test, so a fade from 1.0 ends on the 256th frame.
    if (voice.done || (silenced && voice.gain <= 0.0f)) {
      break;  // a held voice keeps its place until it is heard again
    }
    frame += Next(voice) * voice.gain;
  }
  voice.done = voice.done || (voice.released && voice.gain <= 0.0f);
}

void SoundMixer::Mix(std::span<std::int16_t> out, int channels) {
  const auto perFrame = static_cast<std::size_t>(std::max(channels, 1));
  const std::scoped_lock guard(lock);
  scratch.assign(out.size() / perFrame, 0.0f);
  for (Voice& voice : voices) {
    MixVoice(voice, scratch);
  }
  // Erasing a finished voice still wanted would let the next Apply start it again.
  std::erase_if(voices, [](const Voice& voice) { return voice.done && !voice.stillWanted; });
  for (std::size_t frame = 0; frame < scratch.size(); ++frame) {
    const auto value =
        static_cast<std::int16_t>(std::clamp(scratch[frame], -kFullScale, kFullScale));
    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(frame * perFrame), perFrame, value);
  }
}

}  // namespace platform
