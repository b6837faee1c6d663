// The player's controls file, "controls.json" in the data folder: an object of actions, each
// given a key name or a list of them, `{"Throttle": ["I", "Gamepad East"]}`. What is wrong in it
// is logged with the file's name and keeps its defaults; the rest of the file still counts.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/InputBindings.h"

namespace platform {

class ControlsFile {
 public:
  static constexpr const char* kFileName = "controls.json";

  // The defaults with the overrides of `file`; a missing file is the usual case and no error.
  static InputBindings Load(const std::filesystem::path& file);
  // The overrides in the text `json` applied to `bindings`; `source` names it in the log. A list
  // replaces the action's keyboard keys, and its gamepad buttons when it names any; an empty list
  // is taken for a slip and keeps the defaults, since an action without keys cannot be played.
  static void Override(std::string_view json, std::string_view source, InputBindings& bindings);
  // The actions of `bindings` that differ from the defaults, each with all its keys and buttons,
  // so that Load reads back the same; the file is replaced in one step. Whether it was written
  // (what went wrong is logged with the file's name).
  static bool Save(const std::filesystem::path& file, const InputBindings& bindings);
};

}  // namespace platform
