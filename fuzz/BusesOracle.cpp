#include "BusesOracle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "state/BusCatalog.h"
#include "state/PlayerPrefsHandler.h"

namespace busline::fuzz {

namespace {

bool Between(float value, float least, float most) {
  return std::isfinite(value) && value >= least && value <= most;
}

// Told apart from the catalogue's own rule: a name collides when it is a stored key, or an
// indexed key's prefix followed by nothing but digits.
bool CollidesWithAStoredKey(std::string_view name) {
  for (const StoredKey& key : kStoredKeys) {
    if (name == key.name) {
      return true;
    }
    if (key.indexed && name.substr(0, key.name.size()) == key.name &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(key.name.size()), name.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
      return true;
    }
  }
  return false;
}

void CheckName(const std::string& name) {
  fuzz::Check(!name.empty() && name.size() <= 32);
  fuzz::Check(std::all_of(name.begin(), name.end(),
                          [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
  fuzz::Check(!CollidesWithAStoredKey(name));
}

void CheckBuildable(const BusCatalog::Bus& bus) {
  fuzz::Check(Between(bus.mass, 500.0f, 1e5f));
  fuzz::Check(bus.body.length > 0.0f && bus.body.width > 0.0f && bus.body.height > 0.0f);
  const auto any = [&](auto holds) {
    return std::any_of(bus.axles.begin(), bus.axles.end(), holds);
  };
  fuzz::Check(any([](const BusCatalog::Axle& axle) { return axle.steers; }));
  fuzz::Check(any([](const BusCatalog::Axle& axle) { return !axle.steers; }));
  fuzz::Check(any([](const BusCatalog::Axle& axle) { return axle.drives; }));
  for (const BusCatalog::Axle& axle : bus.axles) {
    fuzz::Check(axle.fromFront > 0.0f && axle.fromFront < bus.body.length);
  }
  fuzz::Check(bus.axles.size() <= 6 && bus.engine.highSpeedSteerAngle <= bus.engine.maxSteerAngle);
}

// Looser than the catalogue's ranges, and enough to tell a bus that moves, stops and is seen
// from behind from one that never moves or whose camera is lost.
void CheckFigures(const BusCatalog::Bus& bus) {
  fuzz::Check(Between(bus.engine.motorForce, 100.0f, 1e6f));
  fuzz::Check(Between(bus.engine.brakeForce, 1.0f, 1e4f));
  fuzz::Check(Between(bus.engine.maxspeed, 1.0f, 500.0f));
  fuzz::Check(Between(bus.engine.maxSteerAngle, 0.0f, 90.0f));
  fuzz::Check(Between(bus.camera.distance, 0.5f, 500.0f));
  fuzz::Check(Between(bus.camera.height, -5.0f, 200.0f));
  fuzz::Check(Between(bus.camera.angle, -90.0f, 90.0f));
}

}  // namespace

void BusesOracle::Check(std::string_view text) {
  try {
    const BusCatalog catalog = BusCatalog::Parse(text, "buses.json");
    fuzz::Check(catalog.buses.size() >= 4 && catalog.buses.size() <= 16 &&
                catalog.buses.front().owned);
    std::set<std::string> names;
    for (const BusCatalog::Bus& bus : catalog.buses) {
      CheckName(bus.name);
      CheckBuildable(bus);
      CheckFigures(bus);
      fuzz::Check(names.insert(bus.name).second);
    }
  } catch (const BusCatalog::Error&) {
  }
}

}  // namespace busline::fuzz
