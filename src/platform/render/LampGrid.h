// Which lamps reach each patch of ground around the eye, so that the mesh shader lights a
// pixel with only those instead of looping over every lamp of its draw: a square of cells,
// each listing the few lamps whose reach touches it, strongest first.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/LightSelection.h"

namespace platform {

class LampGrid {
 public:
  static constexpr int kCells = 64;         // a side: 256 m, where the night fog has all but closed
  static constexpr float kCellSize = 4.0f;  // metres
  static constexpr int kSlots = 4;          // lamps a cell lists at most: a byte each, one word
  static constexpr std::uint8_t kNone = 0xFF;

  // Lists the lamps of `lamps` (by their index in it) in the cells they reach around `eye`, at
  // most `perCell` of them in each, strongest at the cell's centre first. The outermost ring of
  // cells stays empty: a pixel beyond the grid reads it and is lit by no lamp.
  void Build(glm::vec3 eye, std::span<const LightSample> lamps, int perCell);

  // World x and z of the corner of cell (0, 0); cell (i, j) spans kCellSize from there.
  glm::vec2 origin() const { return corner; }
  // kSlots bytes a cell, row by row (x fastest); kNone after the last lamp of a cell. Read as
  // 32-bit words, a cell is one word with its first lamp in the low byte (little-endian).
  const std::vector<std::uint8_t>& cells() const { return slots; }
  std::span<const std::uint8_t> LampsOf(glm::ivec2 cell) const;

  // How strongly `lamp` lights `point`, as the mesh shader weighs it, for its colour's
  // brightest channel.
  static float Strength(const LightSample& lamp, glm::vec3 point);

 private:
  void Insert(std::span<std::uint8_t> cell, std::uint8_t lamp, glm::vec3 centre,
              std::span<const LightSample> lamps, int perCell) const;

  glm::vec2 corner{0.0f};
  std::vector<std::uint8_t> slots =
      std::vector<std::uint8_t>(static_cast<std::size_t>(kCells * kCells * kSlots), kNone);
};

}  // namespace platform
