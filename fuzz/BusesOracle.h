// What a bus file the catalogue accepts must hold, checked on any text: buses the garage and the
// driving scenes can build, figures of road buses, names that overwrite no stored key.
#pragma once

#include <string_view>

namespace busline::fuzz {

class BusesOracle {
 public:
  // Parses `text` as the bus file; aborts when it is accepted and breaks one of the rules.
  static void Check(std::string_view text);
};

}  // namespace busline::fuzz
