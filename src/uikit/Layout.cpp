#include "uikit/Layout.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace busline {

namespace {

// The slots along `step` (a unit axis, pointing from the first slot to the last).
std::vector<Placement> Run(glm::vec2 size, int count, glm::vec2 centre, float gap, glm::vec2 step) {
  std::vector<Placement> slots;
  const float pitch = glm::dot(size, glm::abs(step)) + gap;
  const float first = -0.5f * pitch * static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    const float along = first + pitch * static_cast<float>(i);
    slots.push_back(Placement::Centre(size, centre + step * along));
  }
  return slots;
}

}  // namespace

std::vector<Placement> Layout::Row(glm::vec2 size, int count, glm::vec2 centre, float gap) {
  return Run(size, count, centre, gap, {1.0f, 0.0f});
}

std::vector<Placement> Layout::Column(glm::vec2 size, int count, glm::vec2 centre, float gap) {
  return Run(size, count, centre, gap, {0.0f, -1.0f});
}

}  // namespace busline
