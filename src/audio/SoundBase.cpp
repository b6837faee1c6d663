/*
 * Plays one-shots over a single audio source and keeps one live instance per scene, which the
 * static click goes through. The sound switch works through the source's volume, 1 or 0, so
 * playing code need not ask whether sound is on.
 */
#include "audio/SoundBase.h"

#include <cassert>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SettingHandler.h"

namespace busline {

namespace {
constexpr float kDefaultOneShotVolume = 0.5f;
}  // namespace

void SoundBase::Awake() {
  if (!_instance) {
    _instance = this;
  } else if (_instance.Get() != this) {
    // The removal waits for the end of the frame, so the duplicate still runs the rest of Awake
    // and reaches Start.
    platform::Object::Destroy(&gameObject());
  }
  audioSource = gameObject().GetComponent<platform::AudioSource>();
  assert(audioSource && "SoundBase: add the AudioSource to the object before the SoundBase");
}

void SoundBase::Start() {
  if (_instance.Get() != this) {
    return;  // a duplicate waiting for its removal at the end of the frame
  }
  audioSource->SetVolume(SettingHandler::Instance().GetSoundState() ? 1.0f : 0.0f);
  soundChanged =
      SettingHandler::SoundChanged.Subscribe([this](bool value) { OnChangeSound(value); });
}

// A duplicate left Start before subscribing, so it hands over an empty token here.
void SoundBase::OnDestroy() {
  SettingHandler::SoundChanged.Unsubscribe(soundChanged);
}

void SoundBase::OnChangeSound(bool OnSound) {
  audioSource->SetVolume(OnSound ? 1.0f : 0.0f);
  platform::PlayerPrefs::SetString(PlayerPrefsHandler::sound, OnSound ? "ON" : "OFF");
}

// Goes through the live instance, so callers need no reference to it.
void SoundBase::PlayClick() {
  if (SoundBase* effects = _instance.Get()) {
    effects->PlayOne(effects->Click, kClickVolume);
  }
}

// A one-shot's volume is multiplied by the source's, so with the switch off 0.4 times 0 is silent.
void SoundBase::PlayOne(platform::AudioClipPtr clip, float volume) {
  if (!clip) {
    spdlog::warn("SoundBase on \"{}\": an effect without a clip was asked for; nothing plays",
                 gameObject().name);
    return;
  }
  audioSource->PlayOneShot(std::move(clip), volume);
}

void SoundBase::PlayOne(platform::AudioClipPtr clip) {
  PlayOne(std::move(clip), kDefaultOneShotVolume);
}

void SoundBase::ClickActionSound() {
  PlayOne(Click, 1.0f);
}

void SoundBase::Stop() {
  audioSource->Stop();
}

void SoundBase::Pause() {
  audioSource->Pause();
}

}  // namespace busline
