/*
 * Keeps one music player alive and ties its volume to the music switch. Awake claims the shared
 * Instance or destroys the duplicate's object, Start applies the stored switch and subscribes to
 * its changes, and OnDestroy unsubscribes. Switching the music off only sets the volume to zero;
 * starting and stopping tracks is left to the Play and Stop methods.
 */
#include "audio/MusicBase.h"

#include <cassert>
#include <cstddef>

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/GameConstants.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SettingHandler.h"

namespace busline {

namespace {
// Switching music back on plays a little louder than a scene starts with.
constexpr float kSceneStartVolume = 0.2f;
constexpr float kSwitchedOnVolume = 0.25f;
}  // namespace

MusicBase* MusicBase::instance() {
  if (!Instance) {
    Instance = platform::Engine::Current().FindObjectOfType<MusicBase>();
  }
  return Instance.Get();
}

void MusicBase::Awake() {
  audioSource = gameObject().GetComponent<platform::AudioSource>();
  assert(audioSource && "MusicBase: add the AudioSource to the object before the MusicBase");
  if (!Instance) {
    Instance = this;
  } else if (Instance.Get() != this) {
    // instance() may have found this component before its Awake ran, so an Instance that is
    // already set can be this very one and must not be destroyed.
    platform::Object::Destroy(&gameObject());
  }
}

void MusicBase::Start() {
  if (Instance.Get() != this) {
    return;  // a duplicate waiting for its removal at the end of the frame
  }
  const bool on = SettingHandler::Instance().GetMusicState();
  audioSource->SetVolume(on ? kSceneStartVolume : 0.0f);
  GameConstants::Music = on;
  musicChanged =
      SettingHandler::MusicChanged.Subscribe([this](bool value) { OnChangeMusic(value); });
}

void MusicBase::OnDestroy() {
  // The subscribed handler captures a bare `this`, so it must not outlive the component. A
  // duplicate arrives here with a default token, as its Start returned early.
  SettingHandler::MusicChanged.Unsubscribe(musicChanged);
}

void MusicBase::OnChangeMusic(bool OnMusic) {
  audioSource->SetVolume(OnMusic ? kSwitchedOnVolume : 0.0f);
  platform::PlayerPrefs::SetString(PlayerPrefsHandler::music, OnMusic ? "ON" : "OFF");
  GameConstants::Music = OnMusic;
}

void MusicBase::Play(int track) {
  // With 3 tracks, 0 to 2 pass. The sign is tested before the cast, which would turn -1 into a
  // huge index.
  if (track < 0 || static_cast<std::size_t>(track) >= music.size()) {
    spdlog::error("MusicBase: no track {} among {}; the music is left as it is", track,
                  music.size());
    return;
  }
  audioSource->Stop();
  audioSource->loop = true;
  audioSource->clip = music[static_cast<std::size_t>(track)];
  audioSource->Play();
}

void MusicBase::PlayMusic() {
  audioSource->Play();
}

void MusicBase::StopMusic() {
  audioSource->Stop();
}

}  // namespace busline
