// What a town file the layout accepts must hold, checked on any text: a town the engine can build
// and navigate, every place on its ground, and a career clock a player can beat.
#pragma once

#include <string_view>

namespace busline::fuzz {

class TownOracle {
 public:
  // Parses `text` as the town file; aborts when it is accepted and breaks one of the rules.
  static void Check(std::string_view text);
};

}  // namespace busline::fuzz
