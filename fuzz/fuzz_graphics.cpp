// The player's graphics file on any bytes: whatever it says, the settings stay within what the
// renderer takes, so a bad file can never stop the game from drawing.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "GraphicsOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  busline::fuzz::GraphicsOracle::Check(busline::fuzz::Text(data, size));
  return 0;
}
