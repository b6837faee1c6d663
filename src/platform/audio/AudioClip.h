// A sound asset: its name, its length and where its samples live. The playing backend loads
// the samples; the game only hands clips to audio sources.
#pragma once

#include <memory>
#include <string>

namespace platform {

class AudioClip {
 public:
  AudioClip(std::string nameText, float lengthSeconds, std::string samplesFile = {})
      : clipName(std::move(nameText)), seconds(lengthSeconds), file(std::move(samplesFile)) {}

  const std::string& name() const { return clipName; }
  float length() const { return seconds; }
  const std::string& path() const { return file; }

 private:
  std::string clipName;
  float seconds;
  std::string file;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
