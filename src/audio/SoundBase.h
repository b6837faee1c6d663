// The short effects of a scene (clicks, horn, jingles): one-shots over one audio source on its
// own object, silenced by the sound switch of the settings store.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace busline {

class SoundBase : public platform::Component {
 public:
  static inline platform::Ref<SoundBase> _instance;

  platform::AudioClipPtr Click;
  platform::AudioSource* audioSource = nullptr;  // on this object, which keeps it alive

  // A control's click sits a little under the other effects.
  static constexpr float kClickVolume = 0.4f;
  // The scene's click, at kClickVolume; nothing in a scene without effects.
  static void PlayClick();

  // Plays `clip` once over whatever is playing, at `volume` times the source's volume.
  void PlayOne(platform::AudioClipPtr clip, float volume);
  void PlayOne(platform::AudioClipPtr clip);
  void ClickActionSound();
  void Stop();
  void Pause();
  void OnChangeSound(bool OnSound);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::EventToken soundChanged;
};

}  // namespace busline
