// A sound player on a game object. It keeps the playback state (clip, position, volume, the
// one-shots under way); a sound backend reads that state to mix, and without one the game runs
// silent with the same state.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
 public:
  struct OneShot {
    std::uint64_t id;
    AudioClipPtr clip;
    float volumeScale;  // heard at volumeScale * the source's volume at each moment
    float position;
  };

  AudioClipPtr clip;
  bool loop = false;
  float pitch = 1.0f;
  bool playOnAwake = false;  // plays `clip` whenever the source is enabled (a scene's music)

  float volume() const { return sourceVolume; }
  void SetVolume(float value);  // clamped to [0, 1]

  // Plays `clip` from its start (nothing without a clip).
  void Play();
  // Stop ends the clip and every one-shot; Pause holds both where they are.
  void Stop();
  void Pause();
  void UnPause();
  // Plays `shot` once over whatever is playing.
  void PlayOneShot(AudioClipPtr shot, float volumeScale = 1.0f);

  // The clip plays and is not paused.
  bool isPlaying() const { return playing && !paused; }
  bool isPaused() const { return paused; }
  float time() const { return position; }
  const std::vector<OneShot>& oneShots() const { return shots; }
  // What the listener hears of the clip now: 0 when stopped, paused or globally paused.
  float AudibleVolume() const;

  // Enabled sources, for a backend to mix.
  static const std::vector<AudioSource*>& ActiveSources() { return active; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool playing = false;
  bool paused = false;
  float sourceVolume = 1.0f;
  float position = 0.0f;
  std::vector<OneShot> shots;
  static inline std::uint64_t lastShotId = 0;
  static inline std::vector<AudioSource*> active;
};

}  // namespace platform
