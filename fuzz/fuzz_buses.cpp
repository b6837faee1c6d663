// The bus catalogue on any bytes: a catalogue it accepts is one the garage and the driving
// scenes can build, every bus a vehicle that steers, drives and turns about.
#include <cstddef>
#include <cstdint>

#include "BusesOracle.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  busline::fuzz::BusesOracle::Check(busline::fuzz::Text(data, size));
  return 0;
}
