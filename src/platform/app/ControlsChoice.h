// The player's controls while the game runs: read from the controls file at the start, and each
// change the settings make written back to it, so that the next start plays the same keys. It is
// the keeper of the game's bindings while it lives.
#pragma once

#include <filesystem>

#include "platform/core/InputBindings.h"

namespace platform {

class ControlsChoice : public InputBindings::Keeper {
 public:
  explicit ControlsChoice(std::filesystem::path keptIn);
  ~ControlsChoice() override;
  ControlsChoice(const ControlsChoice&) = delete;
  ControlsChoice& operator=(const ControlsChoice&) = delete;

  bool Keep(const InputBindings& bindings) override;

 private:
  std::filesystem::path file;
};

}  // namespace platform
