// The player's controls file on any bytes: whatever it says, every action keeps a key or a
// gamepad button, so nothing the game needs becomes unplayable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/app/ControlsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = busline::fuzz::Text(data, size);
  platform::InputBindings bindings = platform::InputBindings::Defaults();
  platform::ControlsFile::Override(text, "controls.json", bindings);
  for (int i = 0; i < static_cast<int>(platform::InputAction::Count); ++i) {
    const auto& binding = bindings.binding(static_cast<platform::InputAction>(i));
    busline::fuzz::Check(!binding.keys.empty() || !binding.buttons.empty());
  }
  return 0;
}
