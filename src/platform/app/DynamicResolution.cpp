#include "platform/app/DynamicResolution.h"

#include <algorithm>
#include <cmath>

#include "platform/render/GraphicsSettings.h"

namespace platform {

DynamicResolution::DynamicResolution(int topScale) : top(topScale), current(topScale) {
  window.reserve(kFramesPerDecision);
}

int DynamicResolution::Next(float workSeconds, float budgetSeconds) {
  window.push_back(workSeconds);
  if (static_cast<int>(window.size()) >= kFramesPerDecision) {
    Decide(budgetSeconds);
    window.clear();
  }
  return current;
}

void DynamicResolution::Restart(int topScale) {
  top = topScale;
  current = topScale;
  roomyInARow = 0;
  window.clear();
}

// On the median frame: one slow frame (a scene loading, another program's burst) moves nothing.
void DynamicResolution::Decide(float budgetSeconds) {
  std::nth_element(window.begin(), window.begin() + kFramesPerDecision / 2, window.end());
  const float median = window[kFramesPerDecision / 2];
  if (median > kTooSlow * budgetSeconds) {
    roomyInARow = 0;
    // Down by as much as the frames need to fit with room, but two steps at most at a time.
    const int needed =
        std::clamp(current - ScaleFor(median, kRoomy * budgetSeconds), kStep, 2 * kStep);
    current = std::max(current - needed, GraphicsSettings::kMinRenderScale);
    return;
  }
  const float up = static_cast<float>(current + kStep) / static_cast<float>(current);
  if (current < top && median * up * up <= kRoomy * budgetSeconds) {
    if (++roomyInARow >= kRoomyDecisions) {
      roomyInARow = 0;
      current = std::min(current + kStep, top);
    }
    return;
  }
  roomyInARow = 0;
}

int DynamicResolution::ScaleFor(float seconds, float target) const {
  const float scaled = static_cast<float>(current) * std::sqrt(target / seconds);
  return static_cast<int>(std::floor(scaled / kStep)) * kStep;
}

}  // namespace platform
