/*
 * Puts the file's bindings in use, then registers itself as their keeper; Keep rewrites the file,
 * and the destructor unregisters before the path is gone.
 */
#include "platform/app/ControlsChoice.h"

#include <utility>

#include "platform/app/ControlsFile.h"

namespace platform {

ControlsChoice::ControlsChoice(std::filesystem::path keptIn) : file(std::move(keptIn)) {
  InputBindings::Use(ControlsFile::Load(file));
  InputBindings::Install(this);
}

ControlsChoice::~ControlsChoice() {
  InputBindings::Install(nullptr);
}

bool ControlsChoice::Keep(const InputBindings& bindings) {
  return ControlsFile::Save(file, bindings);
}

}  // namespace platform
