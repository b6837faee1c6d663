/*
 * Sorts lamps into a square grid of ground cells around the eye, so that each cell lists the
 * strongest lamps reaching it. Build empties the grid, places it, and offers each lamp to the
 * cells its range touches; Insert ranks it there by Strength. LampsOf returns a cell's slots, with
 * kNone in the unused ones. The slots hold indices into the span given to Build, so they are
 * meaningful only with that same lamp order.
 */
#include "platform/render/LampGrid.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace platform {

namespace {

constexpr std::size_t kSlotCount = static_cast<std::size_t>(LampGrid::kSlots);

std::size_t CellIndex(int x, int z) {
  return (static_cast<std::size_t>(z) * LampGrid::kCells + static_cast<std::size_t>(x)) *
         kSlotCount;
}

float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

float LampGrid::Strength(const LightSample& lamp, glm::vec3 point) {
  const glm::vec3 toLamp = lamp.position - point;
  const float squared = glm::dot(toLamp, toLamp);
  // Fades to exactly 0 at the range: at half of it the window is 0.75, squared below to 0.5625.
  const float window = std::max(1.0f - squared / (lamp.range * lamp.range), 0.0f);
  float strength = window * window / (1.0f + LightSelection::kFalloff * squared) *
                   glm::max(lamp.color.r, glm::max(lamp.color.g, lamp.color.b));
  // At the lamp itself there is no direction to measure, and the division below would be by 0.
  if (lamp.type == LightType::Spot && squared > 0.0f) {
    const LightSelection::Cone cone = LightSelection::ConeOf(lamp);
    // A cosine shrinks as the angle grows, so the outer cone is the lower edge: 0 there, 1 from
    // the inner cone inwards.
    strength *= Smoothstep(cone.outerCos, cone.innerCos,
                           glm::dot(-toLamp / std::sqrt(squared), glm::normalize(lamp.direction)));
  }
  return strength;
}

std::span<const std::uint8_t> LampGrid::LampsOf(glm::ivec2 cell) const {
  return std::span<const std::uint8_t>(slots).subspan(CellIndex(cell.x, cell.y), kSlotCount);
}

void LampGrid::Build(glm::vec3 eye, std::span<const LightSample> lamps, int perCell) {
  std::fill(slots.begin(), slots.end(), kNone);
  const float half = kCellSize * static_cast<float>(kCells) / 2.0f;
  // Whole cells, so that a lamp standing still lights the same cells while the eye moves.
  corner = glm::floor((glm::vec2(eye.x, eye.z) - half) / kCellSize) * kCellSize;
  perCell = std::clamp(perCell, 0, kSlots);
  // Indices stop below kNone, so no lamp can be mistaken for an empty slot.
  const std::size_t count = std::min<std::size_t>(lamps.size(), kNone);
  for (std::size_t i = 0; i < count; ++i) {
    const LightSample& lamp = lamps[i];
    const glm::vec2 at = glm::vec2(lamp.position.x, lamp.position.z) - corner;
    // The limits 1 and kCells - 2 leave the outermost ring of cells empty. A lamp too far outside
    // the grid gets first > last and is skipped.
    const glm::ivec2 first =
        glm::max(glm::ivec2(glm::floor((at - lamp.range) / kCellSize)), glm::ivec2(1));
    const glm::ivec2 last =
        glm::min(glm::ivec2(glm::floor((at + lamp.range) / kCellSize)), glm::ivec2(kCells - 2));
    for (int z = first.y; z <= last.y; ++z) {
      for (int x = first.x; x <= last.x; ++x) {
        const glm::vec2 low = glm::vec2(x, z) * kCellSize;
        // The cell's closest point to the lamp, seen from above; it is the lamp's own position
        // when the lamp stands in the cell.
        const glm::vec2 nearest = glm::clamp(at, low, low + kCellSize);
        if (glm::distance(nearest, at) >= lamp.range) {
          continue;
        }
        const glm::vec2 centre = corner + low + kCellSize / 2.0f;
        // Strength is judged at the lamp's own height, so only horizontal distance ranks the
        // lamps.
        Insert(std::span<std::uint8_t>(slots).subspan(CellIndex(x, z), kSlotCount),
               static_cast<std::uint8_t>(i), {centre.x, lamp.position.y, centre.y}, lamps, perCell);
      }
    }
  }
}

// Keeps the cell's list ordered by strength at the centre, the weakest falling off its end.
void LampGrid::Insert(std::span<std::uint8_t> cell, std::uint8_t lamp, glm::vec3 centre,
                      std::span<const LightSample> lamps, int perCell) const {
  const float strength = Strength(lamps[lamp], centre);
  auto at = static_cast<std::size_t>(perCell);
  // Walks up from the end past empty slots and weaker lamps; on a tie the earlier lamp stays
  // ahead. With three slots at strengths 9, 5, 2, a lamp of 6 stops at slot 1, giving 9, 6, 5.
  while (at > 0 && (cell[at - 1] == kNone || Strength(lamps[cell[at - 1]], centre) < strength)) {
    --at;
  }
  // Also catches perCell 0, where the subtraction below would wrap around.
  if (at >= static_cast<std::size_t>(perCell)) {
    return;
  }
  for (auto move = static_cast<std::size_t>(perCell) - 1; move > at; --move) {
    cell[move] = cell[move - 1];
  }
  cell[at] = lamp;
}

}  // namespace platform
