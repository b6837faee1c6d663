// The player's graphics file, "graphics.json" in the data folder: a preset and any of its parts
// over it, `{"preset": "high", "fog": false}`. What is wrong in it is logged with the file's name
// and keeps its default; the rest of the file still counts.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/render/GraphicsSettings.h"

namespace platform {

class GraphicsFile {
 public:
  static constexpr const char* kFileName = "graphics.json";

  // The default preset with the settings of `file`; a missing file is the usual case and no
  // error.
  static GraphicsSettings Load(const std::filesystem::path& file);
  // Writes `settings` as their preset and the parts that differ from it, whole or not at all;
  // false, logged with the file's name, when it cannot be written.
  static bool Save(const std::filesystem::path& file, const GraphicsSettings& settings);
  // The settings in the text `json` applied to `settings`: its "preset" first, then every part
  // it names over that preset; `source` names the text in the log.
  static void Override(std::string_view json, std::string_view source, GraphicsSettings& settings);
};

}  // namespace platform
