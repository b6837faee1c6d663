// The global audio switch: while paused, no source advances or is heard.
#pragma once

namespace platform {

class AudioListener {
 public:
  static bool pause() { return paused; }
  static void SetPause(bool value) { paused = value; }

 private:
  static inline bool paused = false;
};

}  // namespace platform
