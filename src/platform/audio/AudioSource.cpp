#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"

namespace platform {

void AudioSource::SetVolume(float value) {
  sourceVolume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
  position = 0.0f;
  state = clip ? State::Playing : State::Stopped;
}

void AudioSource::Stop() {
  state = State::Stopped;
  position = 0.0f;
}

void AudioSource::Pause() {
  if (state == State::Playing) {
    state = State::Paused;
  }
}

void AudioSource::UnPause() {
  if (state == State::Paused) {
    state = State::Playing;
  }
}

void AudioSource::PlayOneShot(AudioClipPtr shot, float volumeScale) {
  if (shot) {
    shots.push_back(OneShot{++lastShotId, std::move(shot), volumeScale, 0.0f});
  }
}

float AudioSource::AudibleVolume() const {
  return state == State::Playing && !AudioListener::pause() ? sourceVolume : 0.0f;
}

void AudioSource::OnEnable() {
  active.push_back(this);
}

void AudioSource::OnDisable() {
  std::erase(active, this);
}

void AudioSource::Update() {
  // Sound runs on the real clock: a time scale of 0 does not stop it, the global pause does.
  if (AudioListener::pause()) {
    return;
  }
  const float advance = Time::unscaledDeltaTime() * pitch;
  for (OneShot& shot : shots) {
    shot.position += advance;
  }
  std::erase_if(shots, [](const OneShot& shot) { return shot.position >= shot.clip->length(); });
  if (state != State::Playing || !clip) {
    return;
  }
  position += advance;
  if (position >= clip->length()) {
    if (loop && clip->length() > 0.0f) {
      position = std::fmod(position, clip->length());
    } else {
      Stop();
    }
  }
}

}  // namespace platform
