// The town file on any bytes: a layout it accepts is one the engine can build and navigate.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "TownOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  busline::fuzz::TownOracle::Check(busline::fuzz::Text(data, size));
  return 0;
}
