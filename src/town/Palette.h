// The colours of the town's simple shapes, in one place so the look can be changed together.
#pragma once

#include <array>
#include <cstddef>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace busline::Palette {

// Components run red, green, blue, opacity, each from 0 to 1. An opacity below 1 matters beyond
// the look: StaticBatch merges differently named looks into one mesh only when both are at 1 or
// above.
inline constexpr glm::vec4 kGround{0.42f, 0.55f, 0.33f, 1.0f};
inline constexpr glm::vec4 kRoad{0.24f, 0.24f, 0.26f, 1.0f};
inline constexpr glm::vec4 kFuelLot{0.55f, 0.52f, 0.48f, 1.0f};
inline constexpr glm::vec4 kWall{0.50f, 0.44f, 0.38f, 1.0f};
inline constexpr glm::vec4 kBayMarker{1.00f, 0.82f, 0.10f, 1.0f};
inline constexpr glm::vec4 kStartMarker{0.92f, 0.92f, 0.92f, 1.0f};

// People: mixed and matched per passenger so that a crowd is varied.
inline constexpr std::array<glm::vec4, 4> kSkins{{{0.93f, 0.76f, 0.64f, 1.0f},
                                                  {0.80f, 0.60f, 0.46f, 1.0f},
                                                  {0.60f, 0.42f, 0.30f, 1.0f},
                                                  {0.42f, 0.29f, 0.21f, 1.0f}}};
// Holds as many entries as kSkins, so one turn number used for both would tie each hair colour to
// a single skin. Different turns are needed to mix them.
inline constexpr std::array<glm::vec4, 4> kHair{{{0.12f, 0.09f, 0.07f, 1.0f},
                                                 {0.40f, 0.25f, 0.12f, 1.0f},
                                                 {0.80f, 0.65f, 0.35f, 1.0f},
                                                 {0.55f, 0.55f, 0.55f, 1.0f}}};
// Seven entries against four in the other clothing and body lists. Because 7 and 4 share no
// factor, a plain running number used for shirt and trousers alike goes through all 28 pairs
// before it repeats.
inline constexpr std::array<glm::vec4, 7> kShirts{{{0.85f, 0.25f, 0.25f, 1.0f},
                                                   {0.20f, 0.50f, 0.80f, 1.0f},
                                                   {0.95f, 0.85f, 0.30f, 1.0f},
                                                   {0.30f, 0.65f, 0.40f, 1.0f},
                                                   {0.90f, 0.90f, 0.88f, 1.0f},
                                                   {0.60f, 0.35f, 0.70f, 1.0f},
                                                   {0.95f, 0.55f, 0.20f, 1.0f}}};
// Four entries again: turn 6 lands on index 2 here, in kSkins and in kHair, since 6 % 4 = 2.
inline constexpr std::array<glm::vec4, 4> kTrousers{{{0.18f, 0.22f, 0.38f, 1.0f},
                                                     {0.25f, 0.25f, 0.27f, 1.0f},
                                                     {0.55f, 0.47f, 0.35f, 1.0f},
                                                     {0.35f, 0.28f, 0.22f, 1.0f}}};
inline constexpr glm::vec4 kShoes{0.12f, 0.11f, 0.10f, 1.0f};
// The uniform is a pair of single colours rather than lists, so there is nothing for Pick to vary.
inline constexpr glm::vec4 kUniformShirt{0.70f, 0.80f, 0.92f, 1.0f};
inline constexpr glm::vec4 kUniformTrousers{0.10f, 0.14f, 0.28f, 1.0f};

// Walls by kind of block (houses, shops, offices; a park has none), two each: every colour is a
// draw in each cell of the town it appears in.
inline constexpr std::array<std::array<glm::vec4, 2>, 4> kFacadesByKind{{
    {{{0.88f, 0.80f, 0.64f, 1.0f}, {0.80f, 0.55f, 0.42f, 1.0f}}},
    {{{0.66f, 0.38f, 0.32f, 1.0f}, {0.82f, 0.74f, 0.60f, 1.0f}}},
    {{{0.52f, 0.60f, 0.68f, 1.0f}, {0.70f, 0.70f, 0.68f, 1.0f}}},
    {{{0.5f, 0.5f, 0.5f, 1.0f}, {0.5f, 0.5f, 0.5f, 1.0f}}},
}};
// With two entries the turn's parity decides: even gives the red tile, odd the grey one.
inline constexpr std::array<glm::vec4, 2> kRoofTiles{
    {{0.62f, 0.24f, 0.18f, 1.0f}, {0.33f, 0.30f, 0.32f, 1.0f}}};
// Also chosen by parity when used with Pick, so sharing the roof's turn would always put the red
// awning under the red roof.
inline constexpr std::array<glm::vec4, 2> kAwnings{
    {{0.80f, 0.18f, 0.16f, 1.0f}, {0.16f, 0.45f, 0.30f, 1.0f}}};
inline constexpr glm::vec4 kWindowGlass{0.20f, 0.27f, 0.34f, 1.0f};
// An ordinary opaque colour. Glow is a separate value, as in StaticBatch::Look, and has to be set
// beside it.
inline constexpr glm::vec4 kWindowLit{0.55f, 0.45f, 0.30f, 1.0f};
inline constexpr glm::vec4 kRoofTrim{0.42f, 0.42f, 0.43f, 1.0f};
// Streets and park.
inline constexpr glm::vec4 kPavement{0.62f, 0.61f, 0.58f, 1.0f};
inline constexpr glm::vec4 kKerb{0.74f, 0.73f, 0.70f, 1.0f};
inline constexpr glm::vec4 kRoadPaint{0.92f, 0.92f, 0.90f, 1.0f};
inline constexpr glm::vec4 kTrunk{0.38f, 0.27f, 0.18f, 1.0f};
inline constexpr glm::vec4 kLeaves{0.24f, 0.50f, 0.21f, 1.0f};
inline constexpr glm::vec4 kParkPath{0.76f, 0.70f, 0.56f, 1.0f};
inline constexpr glm::vec4 kPond{0.20f, 0.42f, 0.58f, 1.0f};
inline constexpr glm::vec4 kStreetMetal{0.30f, 0.32f, 0.34f, 1.0f};
// One of the two see-through colours here, with kBusGlass. A StaticBatch look at this opacity of
// 0.45 keeps a mesh of its own instead of joining the opaque ones.
inline constexpr glm::vec4 kShelterGlass{0.70f, 0.82f, 0.88f, 0.45f};
inline constexpr glm::vec4 kStopSign{0.10f, 0.45f, 0.85f, 1.0f};

// The parts every bus shares; each bus's own paint and stripe are in its record.
inline constexpr glm::vec4 kGlass{0.12f, 0.17f, 0.22f, 1.0f};
// A bus's windows and windscreen, through which its seats and its driver show.
inline constexpr glm::vec4 kBusGlass{0.12f, 0.17f, 0.22f, 0.55f};
inline constexpr glm::vec4 kTrim{0.16f, 0.16f, 0.17f, 1.0f};
inline constexpr glm::vec4 kTyre{0.08f, 0.08f, 0.08f, 1.0f};
inline constexpr glm::vec4 kRim{0.72f, 0.73f, 0.75f, 1.0f};
inline constexpr glm::vec4 kSign{1.00f, 0.62f, 0.05f, 1.0f};
inline constexpr glm::vec4 kHeadlightLens{1.00f, 0.98f, 0.86f, 1.0f};
inline constexpr glm::vec4 kTailLight{0.85f, 0.05f, 0.05f, 1.0f};
// Three components, as there is no opacity to give; it cannot stand in for the four-part surface
// colours without adding one.
inline constexpr glm::vec3 kHeadlightBeam{1.00f, 0.95f, 0.80f};
// Inside a bus.
inline constexpr glm::vec4 kDoorway{0.10f, 0.10f, 0.11f, 1.0f};
inline constexpr glm::vec4 kCabLining{0.78f, 0.78f, 0.74f, 1.0f};
inline constexpr glm::vec4 kCabFloor{0.28f, 0.30f, 0.32f, 1.0f};
inline constexpr glm::vec4 kDashboard{0.20f, 0.21f, 0.23f, 1.0f};
inline constexpr glm::vec4 kSeatFabric{0.18f, 0.30f, 0.55f, 1.0f};
inline constexpr glm::vec4 kPole{0.95f, 0.75f, 0.10f, 1.0f};
inline constexpr glm::vec4 kCabLamp{1.00f, 0.97f, 0.88f, 1.0f};
// Three components, the form a renderer's emission takes, whereas kCabLamp is a four-part surface
// colour.
inline constexpr glm::vec3 kCabGlow{0.55f, 0.55f, 0.50f};

// Takes any turn number and wraps it into the list, so callers need no range check. The list must
// not be empty, since the remainder by zero is undefined. A negative number converted to
// std::size_t becomes a huge one: still in range, but out of sequence. For kFacadesByKind, choose
// the row by kind first and pass that row.
template <std::size_t N>
glm::vec4 Pick(const std::array<glm::vec4, N>& colours, std::size_t turn) {
  // Turn 9 among the seven shirts gives 9 % 7 = 2, the yellow one; turn 7 starts again at the
  // first.
  return colours[turn % N];
}

}  // namespace busline::Palette
