// The colours of the town's simple shapes, in one place so the look can be changed together.
#pragma once

#include <array>
#include <cstddef>

#include <glm/vec4.hpp>

namespace busline::Palette {

inline constexpr glm::vec4 kGround{0.42f, 0.55f, 0.33f, 1.0f};
inline constexpr glm::vec4 kRoad{0.24f, 0.24f, 0.26f, 1.0f};
inline constexpr glm::vec4 kFuelLot{0.55f, 0.52f, 0.48f, 1.0f};
inline constexpr glm::vec4 kWall{0.50f, 0.44f, 0.38f, 1.0f};
inline constexpr glm::vec4 kStation{0.35f, 0.45f, 0.60f, 1.0f};
inline constexpr glm::vec4 kBayMarker{1.00f, 0.82f, 0.10f, 1.0f};
inline constexpr glm::vec4 kStartMarker{0.92f, 0.92f, 0.92f, 1.0f};
inline constexpr glm::vec4 kFigure{0.80f, 0.62f, 0.50f, 1.0f};

inline constexpr std::array<glm::vec4, 5> kFacades{{{0.78f, 0.72f, 0.62f, 1.0f},
                                                    {0.66f, 0.42f, 0.36f, 1.0f},
                                                    {0.58f, 0.62f, 0.66f, 1.0f},
                                                    {0.85f, 0.80f, 0.70f, 1.0f},
                                                    {0.48f, 0.52f, 0.44f, 1.0f}}};
// One look per bus index, so the four buses of the garage are told apart.
inline constexpr std::array<glm::vec4, 4> kBuses{{{0.95f, 0.75f, 0.10f, 1.0f},
                                                  {0.80f, 0.15f, 0.15f, 1.0f},
                                                  {0.15f, 0.40f, 0.80f, 1.0f},
                                                  {0.20f, 0.62f, 0.30f, 1.0f}}};

inline glm::vec4 Facade(std::size_t turn) {
  return kFacades[turn % kFacades.size()];
}
inline glm::vec4 Bus(int index) {
  return kBuses[static_cast<std::size_t>(index) % kBuses.size()];
}

}  // namespace busline::Palette
