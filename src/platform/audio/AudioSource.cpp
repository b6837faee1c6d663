/*
 * Keeps time for sounds without producing any: Update moves the clip and each one-shot on by the
 * real frame time times the pitch, wraps or ends the clip and drops finished one-shots. Enabling
 * and disabling maintain the list that all sources share.
 */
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
  playing = clip != nullptr;
  paused = false;
}

void AudioSource::Stop() {
  playing = paused = false;
  position = 0.0f;
  shots.clear();
}

void AudioSource::Pause() {
  paused = true;
}

void AudioSource::UnPause() {
  paused = false;
}

void AudioSource::PlayOneShot(AudioClipPtr shot, float volumeScale) {
  if (shot) {
    // The counter is shared by all sources, so an id tells one-shots apart across them.
    shots.push_back(OneShot{++lastShotId, std::move(shot), volumeScale, 0.0f});
  }
}

float AudioSource::AudibleVolume() const {
  return isPlaying() && !AudioListener::pause() ? sourceVolume : 0.0f;
}

void AudioSource::OnEnable() {
  active.push_back(this);
  if (playOnAwake) {
    Play();
  }
}

void AudioSource::OnDisable() {
  std::erase(active, this);
}

void AudioSource::Update() {
  // Sound runs on the real clock: a time scale of 0 does not stop it, the global pause does.
  if (AudioListener::pause() || paused) {
    return;
  }
  const float advance = Time::unscaledDeltaTime() * pitch;
  for (OneShot& shot : shots) {
    shot.position += advance;
  }
  std::erase_if(shots, [](const OneShot& shot) { return shot.position >= shot.clip->length(); });
  if (!playing || !clip) {
    return;
  }
  position += advance;
  if (position >= clip->length()) {
    if (loop && clip->length() > 0.0f) {
      // Keeps the overshoot, so the loop stays in time: 10.5 in a clip of 10 seconds becomes 0.5.
      position = std::fmod(position, clip->length());
    } else {
      Stop();
    }
  }
}

}  // namespace platform
