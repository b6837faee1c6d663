// A run driven and inspected from the command line: `--press` presses controls by their paths as
// soon as a tap could, `--dump-scene` writes every object of the loaded scenes when the run ends.
// Headless and in the window alike.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/ControlPresser.h"

namespace platform {

class Engine;

struct AutomationOptions {
  std::vector<std::string> press;                  // button paths, pressed in this order
  std::optional<std::filesystem::path> dumpScene;  // the JSON file written at the end
};

class Automation {
 public:
  // The run's exit codes when what the command line asked for could not be done.

  // Starts pressing in the engine's frame loop from the next frame on. The engine outlives this.
  Automation(Engine& engine, const AutomationOptions& options);

  // At the end of the run: writes the dump, and names the control that never became pressable
  // with those that were. 0, or the exit code after a message on `err`.
  int Finish(std::ostream& err) const;

 private:
  Engine& engine;
  std::optional<std::filesystem::path> dumpFile;
  Ref<ControlPresser> presser;  // empty when nothing is to be pressed
};

}  // namespace platform
