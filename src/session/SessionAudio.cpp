/*
 * Plays effects through SoundBase and tracks through MusicBase, skipping the scream, horn, jingles
 * and music when the player they need is missing. Begin copies the music switch once; stopping the
 * music, pausing and resuming then do nothing while that copy is off, whereas effects and starting
 * a track do not consult it here.
 */
#include "session/SessionAudio.h"

#include "audio/GameAudios.h"
#include "audio/MusicBase.h"
#include "audio/SoundBase.h"
#include "platform/audio/AudioListener.h"
#include "state/GameConstants.h"

namespace busline {

namespace {

constexpr float kScreamVolume = 0.2f;
constexpr float kHornVolume = 0.25f;
constexpr float kJingleVolume = 0.25f;
constexpr int kTracks = 2;

// The clip is a pointer to a member, so it can be read only once the GameAudios instance is known
// to exist.
void PlayEffect(const platform::AudioClipPtr GameAudios::*clip, float volume) {
  SoundBase* effects = SoundBase::_instance.Get();
  if (effects && GameAudios::Instance) {
    effects->PlayOne(GameAudios::Instance.Get()->*clip, volume);
  }
}

}  // namespace

void SessionAudio::Begin() {
  music = GameConstants::Music;
}

void SessionAudio::Click() {
  SoundBase::PlayClick();
}

void SessionAudio::Scream() {
  PlayEffect(&GameAudios::ScreamSound, kScreamVolume);
}

void SessionAudio::Horn() {
  PlayEffect(&GameAudios::HornSoundClip, kHornVolume);
}

void SessionAudio::Jingle(const platform::AudioClipPtr GameAudios::*clip) {
  PlayEffect(clip, kJingleVolume);
}

void SessionAudio::PlayTrack(int busIndex) {
  if (MusicBase* player = MusicBase::instance()) {
    player->Play(busIndex % kTracks);
  }
}

void SessionAudio::PlayMusic() {
  if (MusicBase* player = MusicBase::instance()) {
    player->PlayMusic();
  }
}

void SessionAudio::StopMusicQuietly() const {
  if (!music) {
    return;
  }
  platform::AudioListener::SetPause(true);
  if (MusicBase* player = MusicBase::instance()) {
    player->StopMusic();
  }
  // This lifts the global pause whoever set it, so an earlier PauseAll ends here too.
  platform::AudioListener::SetPause(false);
}

void SessionAudio::PauseAll() const {
  if (music) {
    platform::AudioListener::SetPause(true);
  }
}

void SessionAudio::ResumeAll() const {
  if (music) {
    platform::AudioListener::SetPause(false);
  }
}

}  // namespace busline
