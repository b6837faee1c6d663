/*
 * Keeps the stick within range whatever its writers pass in.
 */
#include "platform/character/WalkControls.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
float ClampAxis(float value) {
  // NaN is tested first because clamp would return it unchanged.
  return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}
}  // namespace

void WalkControls::SetMove(glm::vec2 value) {
  stick = {ClampAxis(value.x), ClampAxis(value.y)};
}

void WalkControls::Release() {
  stick = glm::vec2(0.0f);
  running = false;
}

}  // namespace platform
