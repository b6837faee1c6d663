// The bus catalogue on any bytes: a catalogue it accepts is one the garage and the driving
// scenes can build, every bus a vehicle that steers, drives and turns about.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "state/BusCatalog.h"

namespace {

using busline::BusCatalog;
using busline::fuzz::Check;

void CheckBuildable(const BusCatalog::Bus& bus) {
  Check(!bus.name.empty() && std::isfinite(bus.mass) && bus.mass > 0.0f);
  Check(bus.body.length > 0.0f && bus.body.width > 0.0f && bus.body.height > 0.0f);
  const auto any = [&](auto holds) {
    return std::any_of(bus.axles.begin(), bus.axles.end(), holds);
  };
  Check(any([](const BusCatalog::Axle& axle) { return axle.steers; }));
  Check(any([](const BusCatalog::Axle& axle) { return !axle.steers; }));
  Check(any([](const BusCatalog::Axle& axle) { return axle.drives; }));
  for (const BusCatalog::Axle& axle : bus.axles) {
    Check(axle.fromFront > 0.0f && axle.fromFront < bus.body.length);
  }
  Check(bus.axles.size() <= 6 && bus.engine.highSpeedSteerAngle <= bus.engine.maxSteerAngle);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const BusCatalog catalog = BusCatalog::Parse(busline::fuzz::Text(data, size), "buses.json");
    Check(catalog.buses.size() >= 4 && catalog.buses.size() <= 16 && catalog.buses.front().owned);
    std::set<std::string> names;
    for (const BusCatalog::Bus& bus : catalog.buses) {
      CheckBuildable(bus);
      Check(names.insert(bus.name).second);
    }
  } catch (const BusCatalog::Error&) {
  }
  return 0;
}
