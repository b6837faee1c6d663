// Makes audio clips from sound files on disk, their length read from the file itself so that
// the game knows how long a sound lasts without decoding it or opening a sound device.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/audio/AudioClip.h"

namespace platform {

class AudioClipFile {
 public:
  // The clip `name` playing `file` (OGG Vorbis). A missing or unreadable file is logged and
  // gives a clip of length 0, which plays as silence.
  static AudioClipPtr Load(std::string name, const std::filesystem::path& file);
  // The length of an OGG Vorbis file in seconds; nothing when it is not one.
  static std::optional<double> Seconds(const std::filesystem::path& file);
};

}  // namespace platform
