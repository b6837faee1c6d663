// The player's controls file on any bytes: whatever it says, every action keeps a key or a
// gamepad button, so nothing the game needs becomes unplayable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzLog.h"
#include "platform/app/ControlsFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  busline::fuzz::FuzzLog::Install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::InputBindings bindings = platform::InputBindings::Defaults();
  platform::ControlsFile::Override(text, "controls.json", bindings);
  for (int i = 0; i < static_cast<int>(platform::InputAction::Count); ++i) {
    const auto& binding = bindings.binding(static_cast<platform::InputAction>(i));
    if (binding.keys.empty() && binding.buttons.empty()) {
      std::abort();
    }
  }
  return 0;
}
