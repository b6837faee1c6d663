#include "platform/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <span>
#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
// Every voice is mono and so is the mix: asked for one channel, SDL spreads it over the
// speakers, and a file decodes to half the memory it would take in stereo.
constexpr int kChannels = 1;
constexpr int kBufferFrames = 1024;  // ~23 ms: short enough for a click to feel instant
constexpr std::size_t kSampleBytes = sizeof(std::int16_t);
// A source's clock going back by more than this is a new play, not jitter.
constexpr float kRestartSlack = 1e-3f;
// How close to its end a clip counts as having run out rather than being stopped.
constexpr float kEndSlack = 0.05f;

}  // namespace

MixerBackend::MixerBackend(std::function<void()> beforeOpening) {
  StartOpening(std::move(beforeOpening));
}

MixerBackend::~MixerBackend() {
  if (!Opened(true)) {
    return;
  }
  // Decoding converts to the open device's format: it must be over before the device closes.
  for (auto& [path, samples] : decoded) {
    samples.wait();
  }
  // Unhooking waits for a mix under way, so the device never reads this backend once gone.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerBackend::StartOpening(std::function<void()> beforeOpening) {
  opening = std::async(std::launch::async, [beforeOpening = std::move(beforeOpening)] {
    if (beforeOpening) {
      beforeOpening();
    }
    Device device = OpenDevice();
    // SDL keeps an error message per thread; this one is not SDL's to free.
    SDL_TLSCleanup();
    return device;
  });
}

MixerBackend::Device MixerBackend::OpenDevice() {
  Device device;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    device.error = SDL_GetError();
    return device;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kBufferFrames) == 0) {
    Uint16 format = 0;
    Mix_QuerySpec(&device.rate, &format, &device.channels);
    if (format == AUDIO_S16SYS) {
      device.open = true;
      return device;
    }
    SDL_SetError("the device gave sample format %d, not 16-bit", static_cast<int>(format));
    Mix_CloseAudio();
  }
  device.error = Mix_GetError();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return device;
}

// The fallback's hint is set and reset on this (the main) thread, while no worker runs that
// could read it half written.
bool MixerBackend::Opened(bool wait) {
  while (opening.valid()) {
    if (!wait && opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return false;
    }
    const Device device = opening.get();
    if (!device.open && !fallingBack) {
      fallingBack = true;
      firstError = device.error;
      // An override, so that an SDL_AUDIODRIVER naming a driver that just failed does not win.
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      StartOpening(nullptr);
      continue;
    }
    if (fallingBack) {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      if (device.open) {
        spdlog::warn("audio: no sound device could be opened ({}); playing to SDL's dummy driver",
                     firstError);
      } else {
        spdlog::error(
            "audio: no sound device ({}), nor SDL's dummy driver ({}); the game is silent",
            firstError, device.error);
      }
    }
    open = device.open;
    rate = device.rate;
    channels = device.channels;
    if (open) {
      Mix_HookMusic(&MixerBackend::Fill, this);
    }
  }
  return open;
}

bool MixerBackend::WaitUntilOpen() {
  return Opened(true);
}

MixerBackend* MixerBackend::AttachTo(Engine& engine, bool mute) {
  return mute ? nullptr : &engine.EmplaceModule<MixerBackend>();
}

bool MixerBackend::AnyDeviceOpen() {
  return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0;
}

std::string MixerBackend::driver() {
  const char* name = Opened(true) ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "";
}

void MixerBackend::Fill(void* self, std::uint8_t* stream, int length) {
  auto& backend = *static_cast<MixerBackend*>(self);
  // SDL hands a buffer of the 16-bit format the device was opened with.
  backend.mixer.Mix(
      {reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / kSampleBytes},
      backend.channels);
}

SoundMixer::SamplesPtr MixerBackend::Decode(const std::string& name,
                                            const std::string& path) const {
  if (path.empty()) {
    spdlog::error("audio: the clip {} names no sound file; it stays silent", name);
    return nullptr;
  }
  const std::lock_guard<std::mutex> oneAtATime(decoding);
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    spdlog::error("audio: cannot load \"{}\" for the clip {} ({}); it stays silent", path, name,
                  Mix_GetError());
    return nullptr;
  }
  // SDL_mixer converted the file to the device's rate and channels; the mixer wants one channel.
  const auto perFrame = static_cast<std::size_t>(channels);
  const std::span<const std::int16_t> interleaved{
      reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / kSampleBytes};
  auto mono = std::make_shared<SoundMixer::Samples>(interleaved.size() / perFrame);
  for (std::size_t frame = 0; frame < mono->size(); ++frame) {
    int sum = 0;
    for (std::size_t channel = 0; channel < perFrame; ++channel) {
      sum += interleaved[frame * perFrame + channel];
    }
    (*mono)[frame] = static_cast<std::int16_t>(sum / channels);
  }
  Mix_FreeChunk(chunk);
  if (mono->empty()) {
    spdlog::error("audio: \"{}\" for the clip {} holds no sound", path, name);
    return nullptr;
  }
  return mono;
}

std::shared_future<SoundMixer::SamplesPtr>& MixerBackend::DecodingOf(const AudioClip& clip) {
  const auto [entry, fresh] = decoded.try_emplace(clip.path());
  if (fresh) {
    entry->second = std::async(std::launch::async, [this, name = clip.name(), path = clip.path()] {
                      SoundMixer::SamplesPtr samples = Decode(name, path);
                      // SDL keeps an error message per thread; this one is not SDL's to free.
                      SDL_TLSCleanup();
                      return samples;
                    }).share();
  }
  return entry->second;
}

SoundMixer::SamplesPtr MixerBackend::SamplesFor(const AudioClip& clip) {
  const std::shared_future<SoundMixer::SamplesPtr>& samples = DecodingOf(clip);
  // A source joins at its own position once the samples are there, so a late start is in time.
  return samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? samples.get()
                                                                                : nullptr;
}

float MixerBackend::DecodedLength(const AudioClip& clip) {
  const SoundMixer::SamplesPtr samples = Opened(true) ? DecodingOf(clip).get() : nullptr;
  return samples ? static_cast<float>(samples->size()) / static_cast<float>(rate) : 0.0f;
}

bool MixerBackend::Restarted(const AudioSource& source, const SourceState& state, float dt) {
  if (source.time() >= state.lastTime - kRestartSlack) {
    return false;
  }
  // Going back is either a loop coming round or a new play from the start.
  const bool wrapped =
      source.loop && state.lastTime + dt * source.pitch >= state.clip->length() - kEndSlack;
  return !wrapped;
}

void MixerBackend::WantClip(const AudioSource& source, SourceState& state, bool held, float dt,
                            std::vector<SoundMixer::Wanted>& wanted) {
  // A paused source sounds on only if it was playing: pausing a stopped one starts nothing.
  const bool sounding = source.isPlaying() || (source.isPaused() && state.play != 0);
  if (!sounding || !source.clip) {
    state.play = 0;
    return;
  }
  if (state.play == 0 || source.clip != state.clip || Restarted(source, state, dt)) {
    state.play = ++lastPlay;
    state.clip = source.clip;
  }
  state.lastTime = source.time();
  if (SoundMixer::SamplesPtr samples = SamplesFor(*source.clip)) {
    wanted.push_back({{state.id, state.play, false},
                      std::move(samples),
                      source.AudibleVolume(),
                      source.pitch,
                      source.loop,
                      held,
                      static_cast<double>(source.time()) * rate});
  }
}

void MixerBackend::WantShots(const AudioSource& source, SourceState& state, bool held, float dt,
                             std::vector<SoundMixer::Wanted>& wanted) {
  const auto& shots = source.oneShots();
  // A one-shot that left the list well before its end was stopped with its source.
  const bool stopped =
      std::any_of(state.shots.begin(), state.shots.end(), [&](const ShotSeen& seen) {
        const bool gone =
            std::none_of(shots.begin(), shots.end(),
                         [&](const AudioSource::OneShot& shot) { return shot.id == seen.id; });
        return gone && seen.position + dt * source.pitch < seen.length - kEndSlack;
      });
  if (stopped) {
    mixer.Cut(state.id);
  }
  state.shots.clear();
  for (const AudioSource::OneShot& shot : shots) {
    state.shots.push_back({shot.id, shot.position, shot.clip->length()});
    if (SoundMixer::SamplesPtr samples = SamplesFor(*shot.clip)) {
      wanted.push_back({{state.id, shot.id, true},
                        std::move(samples),
                        shot.volumeScale * source.volume(),
                        source.pitch,
                        false,
                        held,
                        static_cast<double>(shot.position) * rate});
    }
  }
}

void MixerBackend::Draw() {
  if (!Opened(false)) {
    return;
  }
  const float dt = Time::unscaledDeltaTime();
  std::vector<SoundMixer::Wanted> wanted;
  for (auto& [source, state] : sources) {
    state.seen = false;
  }
  for (const AudioSource* source : AudioSource::ActiveSources()) {
    const auto [entry, fresh] = sources.try_emplace(source);
    SourceState& state = entry->second;
    if (fresh) {
      state.id = ++lastSourceId;
    }
    state.seen = true;
    const bool held = AudioListener::pause() || source->isPaused();
    WantClip(*source, state, held, dt, wanted);
    WantShots(*source, state, held, dt, wanted);
  }
  // A source disabled or destroyed is silent from now on.
  std::erase_if(sources, [this](const auto& entry) {
    if (!entry.second.seen) {
      mixer.Cut(entry.second.id);
    }
    return !entry.second.seen;
  });
  mixer.Apply(wanted);
}

}  // namespace platform
