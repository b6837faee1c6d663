// The driving session's sounds, a part of the session manager: the interface click, the scream
// and the horn, the jingles of a ride's end, and the music with the pauses of all audio, which
// follow the music switch.
#pragma once

#include "platform/audio/AudioClip.h"

namespace busline {

class GameAudios;

class SessionAudio {
 public:
  // The music switch, taken when the scene is created; it also gates the pauses of all audio
  // and the manager's changes of the engine sound.
  bool music = true;

  void Begin();
  static void Click();
  static void Scream();
  static void Horn();
  // The complete or fail clip of a ride's end.
  static void Jingle(const platform::AudioClipPtr GameAudios::*clip);
  // The bus's music track: one of two, by bus index.
  static void PlayTrack(int busIndex);
  static void PlayMusic();
  // Stopping the track under a global pause keeps its last samples from being heard.
  void StopMusicQuietly() const;
  void PauseAll() const;
  void ResumeAll() const;
};

}  // namespace busline
