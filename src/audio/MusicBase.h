// The background music of a scene: plays its tracks on the audio source of its own object and
// follows the music switch of the settings store.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace busline {

class MusicBase : public platform::Component {
 public:
  static inline platform::Ref<MusicBase> Instance;

  std::vector<platform::AudioClipPtr> music;     // the tracks, by index
  platform::AudioSource* audioSource = nullptr;  // on this object, which keeps it alive

  // The live music player, found in the loaded scenes when Instance is empty; nullptr in a scene
  // without one.
  static MusicBase* instance();

  // The track at index `track` from its start, looping; an index outside the table is logged
  // and changes nothing.
  void Play(int track);
  // The current track again from its start.
  void PlayMusic();
  void StopMusic();
  void OnChangeMusic(bool OnMusic);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::EventToken musicChanged;
};

}  // namespace busline
