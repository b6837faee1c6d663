/*
 * Loads sound clips by file name and sets up the two audio objects of a scene. In each, an
 * AudioSource is added first and the player component after it on the same object.
 */
#include "scenes/SceneAudio.h"

#include <utility>

#include "platform/audio/AudioClipFile.h"
#include "platform/audio/AudioSource.h"
#include "platform/storage/AssetPaths.h"
#include "town/SceneObjects.h"

namespace busline {

platform::AudioClipPtr SceneAudio::Clip(std::string name, const std::string& file) {
  return platform::AudioClipFile::Load(std::move(name),
                                       platform::AssetPaths::Resolve("sounds") / file);
}

MusicBase& SceneAudio::Music(platform::Scene& scene, std::vector<platform::AudioClipPtr> tracks,
                             bool playAtOnce) {
  platform::GameObject* object = SceneObjects::Create(scene, "Music");
  auto* source = object->AddComponent<platform::AudioSource>();
  // With no tracks the source keeps its defaults, and front() is never called on an empty list.
  if (playAtOnce && !tracks.empty()) {
    source->clip = tracks.front();
    source->loop = true;
    source->playOnAwake = true;
    source->SetVolume(0.0f);  // the player sets the switch's volume before anything is heard
  }
  auto* music = object->AddComponent<MusicBase>();
  // The move empties tracks, so the first clip has to be taken before this line.
  music->music = std::move(tracks);
  return *music;
}

SoundBase& SceneAudio::Effects(platform::Scene& scene) {
  platform::GameObject* object = SceneObjects::Create(scene, "Sound");
  object->AddComponent<platform::AudioSource>();
  auto* effects = object->AddComponent<SoundBase>();
  effects->Click = Clip("Click", "click.ogg");
  return *effects;
}

}  // namespace busline
