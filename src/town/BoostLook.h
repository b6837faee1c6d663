// What a boost pickup shows over the road: its symbol, drawn in the boost's colour from plain
// shapes (a fuel can for a full tank, a double arrow for speed, a small bus for a change of bus,
// a drop of water for a wash), about a metre and a half across.
#pragma once

#include <glm/vec4.hpp>

#include "platform/core/Transform.h"
#include "state/BoostType.h"

namespace busline {

class BoostLook {
 public:
  static glm::vec4 Colour(BoostType boost);
  // The symbol of `boost` as children of `beacon`, centred on it.
  static void Build(platform::Transform& beacon, BoostType boost);
};

}  // namespace busline
