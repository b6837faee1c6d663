// The music and effects players a scene carries, with clips of the committed sounds.
#pragma once

#include <string>
#include <vector>

#include "audio/MusicBase.h"
#include "audio/SoundBase.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

namespace busline {

class SceneAudio {
 public:
  // A clip of assets/sounds, its length read from the file.
  static platform::AudioClipPtr Clip(std::string name, const std::string& file);
  // The scene's music player with `tracks`; with `playAtOnce` the first one starts with the scene.
  static MusicBase& Music(platform::Scene& scene, std::vector<platform::AudioClipPtr> tracks,
                          bool playAtOnce);
  // The scene's effects player, with the click of every button.
  static SoundBase& Effects(platform::Scene& scene);
};

}  // namespace busline
