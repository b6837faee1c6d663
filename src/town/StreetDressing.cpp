/*
 * Lays the drawn street scene of a town into the shared batch: paving, kerbs, road paint, park
 * paths and ponds, trees and bus shelters. The helpers walk the grid's blocks or junctions, work
 * out rectangles or positions in world space and append them to the mesh of their look; kerb walls
 * and tree trunks also go into the batch's collision meshes. Fuel lots are cut out of the
 * sidewalks before the kerbs along them are laid. The two public functions for shelters and trees
 * only work out places, and Build draws what they return. The scatter of trees comes from hashes,
 * not from a random source, so the same layout gives the same trees.
 */
#include "town/StreetDressing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "town/BuildingBuilder.h"
#include "town/Palette.h"
#include "town/StreetBuilder.h"
#include "town/TownLooks.h"

namespace busline {

namespace {

using Area = TownLayout::Area;
using Kind = TownLayout::BlockKind;
using Mesh = platform::Mesh;

// Flat ground a few millimetres above the blocks' grass, below the roads: nothing overlaps it.
constexpr float kPavementY = -0.005f;
constexpr float kPaintY = 0.01f;  // road paint, just above the road
// Zebra crossings: stripes along the road, a metre out from the junction, 3 m deep.
constexpr float kCrossingFrom = 1.0f;
constexpr float kCrossingDepth = 3.0f;
constexpr float kStripeWidth = 0.6f;
// From the start of one stripe to the start of the next, so the gaps are 1.2 - 0.6 = 0.6 m, as
// wide as the stripes.
constexpr float kStripePitch = 1.2f;
constexpr float kKerbClearance = 1.0f;  // stripes stop short of the kerbs
constexpr float kKerbStoneHeight = 0.14f;
constexpr float kKerbStoneWidth = 0.3f;
// What meets a bus's wheels; its body, 0.6 m off the road, overhangs it.
constexpr float kKerbWallHeight = 0.45f;
constexpr float kKerbWallThickness = 0.3f;
constexpr float kKerbCornerCut = 9.0f;  // from a block's corner along each side
// Centre lines start behind the crossings.
constexpr float kLineClear = kCrossingFrom + kCrossingDepth + 0.5f;
constexpr float kDash = 3.0f;
constexpr float kLineWidth = 0.15f;
constexpr float kMainLineGap = 0.15f;  // from the road's centre to each of its two lines
// Street trees stand between the lamps, towards the buildings.
constexpr std::array<float, 4> kTreeAlong{0.125f, 0.375f, 0.625f, 0.875f};
constexpr float kTreeFromKerb = 0.7f;  // of the sidewalk
constexpr float kParkTreeSpacing = 7.0f;
constexpr float kParkPathWidth = 3.0f;
constexpr float kPondRadius = 6.0f;
constexpr int kPondSides = 10;
const glm::vec3 kTrunkSize{0.35f, 2.6f, 0.35f};
// What collides, a little wider and taller than the trunk that is drawn.
const glm::vec3 kTrunkSolid{0.5f, 3.0f, 0.5f};
// A bus stop beside a pickup, local to the pickup's pose: behind the waiting passengers.
constexpr glm::vec3 kShelterAt{6.2f, 0.0f, 2.8f};
// Measured from the shelter's middle, not from its walls; its roof alone reaches 2.3 m along z.
constexpr float kClearOfShelter = 4.0f;  // no street tree this close to a shelter
const glm::vec3 kSignGlow{0.05f, 0.25f, 0.55f};

// Scrambles two numbers into one that looks random but is the same on each run. The products may
// overflow: unsigned arithmetic wraps, and the hash relies on it.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
  std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  return h ^ (h >> 12);
}

// This order of corners is counter-clockwise seen from above: the first edge runs along +z and the
// next along +x, whose cross product is +y. Reversed, the quad would face down.
void AddGround(Mesh& into, const Area& a, float y) {
  StaticBatch::AddQuad(into, {glm::vec3(a.x0, y, a.z0), glm::vec3(a.x0, y, a.z1),
                              glm::vec3(a.x1, y, a.z1), glm::vec3(a.x1, y, a.z0)});
}

// Each lot is cut from what the earlier ones left, so one area may end in many pieces, or in none
// if a lot covers it. Edges that no lot cuts keep their exact coordinates, which Kerbs relies on.
std::vector<Area> WithoutLots(std::vector<Area> areas, const TownLayout& town) {
  for (const Area& lot : town.FuelLots()) {
    std::vector<Area> remaining;
    for (const Area& area : areas) {
      const auto pieces = StreetBuilder::Subtract(area, lot);
      remaining.insert(remaining.end(), pieces.begin(), pieces.end());
    }
    areas = std::move(remaining);
  }
  return areas;
}

// A box standing on the road from `from` to `to`, `across` thick towards `inwards`.
void AddAlong(Mesh& into, glm::vec3 from, glm::vec3 to, glm::vec3 inwards, float across,
              float height) {
  const glm::vec3 along = to - from;
  const float length = glm::length(along);
  // Two equal ends give no direction to turn the box to and no length to fill.
  if (length <= 0.0f) {
    return;
  }
  // The box's length is its local z, and a turn about y by this angle takes +z onto `along`: for
  // (5, 0, 0), atan2(5, 0) is 90 degrees, which points z east.
  const glm::quat turn = glm::angleAxis(std::atan2(along.x, along.z), glm::vec3(0.0f, 1.0f, 0.0f));
  // Half the thickness towards `inwards` keeps the outer face on the line from `from` to `to`, and
  // half the height puts the foot at the ends' height. `inwards` must have length one, or the box
  // would be shifted too far or too little.
  StaticBatch::AddBox(
      into, (from + to) / 2.0f + inwards * (across / 2.0f) + glm::vec3(0.0f, height / 2.0f, 0.0f),
      {across, height, length}, turn);
}

// The kerb of pavement `piece` of block `b` along each side of the block it reaches: a stone
// to see, and a wall behind it that stops a bus's wheels. At the block's corners the wall cuts
// across the pavement, as far from the corner as a long bus's rear wheels cut in when it turns.
void Kerbs(const Area& b, const Area& piece, StaticBatch& batch) {
  Mesh& stones = batch.Into(TownLooks::kKerbStones);
  // `way` must be a unit axis along which `from` comes before `to`. The stone runs the whole
  // length, but the wall is clipped to the stretch between the corner cuts: on a full 44 m side it
  // runs from 9 to 35 m. A piece lying wholly within a corner gets a stone and no wall.
  const auto kerb = [&](glm::vec3 from, glm::vec3 to, glm::vec3 inwards, glm::vec3 way) {
    AddAlong(stones, from, to, inwards, kKerbStoneWidth, kKerbStoneHeight);
    const float first = glm::dot(from, way), last = glm::dot(to, way);
    const float low = glm::dot(glm::vec3(b.x0, 0.0f, b.z0), way) + kKerbCornerCut;
    const float high = glm::dot(glm::vec3(b.x1, 0.0f, b.z1), way) - kKerbCornerCut;
    const float wallFrom = std::max(first, low), wallTo = std::min(last, high);
    if (wallFrom < wallTo) {
      // The limits are positions along `way` in the world, so `first` is taken off to make them
      // distances from `from`.
      AddAlong(batch.Kerbs(), from + way * (wallFrom - first), from + way * (wallTo - first),
               inwards, kKerbWallThickness, kKerbWallHeight);
    }
  };
  const glm::vec3 east{1.0f, 0.0f, 0.0f}, north{0.0f, 0.0f, 1.0f};
  // Comparing floats exactly is sound here, as the strips copy the block's edges and cutting
  // passes untouched ones on. An edge made by cutting out a lot lies inside the block, matches
  // none of these and gets no kerb. The tests do not exclude each other: the south and north
  // strips also lay the short ends of the west and east sides.
  if (piece.z0 == b.z0) {
    kerb({piece.x0, 0.0f, b.z0}, {piece.x1, 0.0f, b.z0}, north, east);
  }
  if (piece.z1 == b.z1) {
    kerb({piece.x0, 0.0f, b.z1}, {piece.x1, 0.0f, b.z1}, -north, east);
  }
  if (piece.x0 == b.x0) {
    kerb({b.x0, 0.0f, piece.z0}, {b.x0, 0.0f, piece.z1}, east, north);
  }
  if (piece.x1 == b.x1) {
    kerb({b.x1, 0.0f, piece.z0}, {b.x1, 0.0f, piece.z1}, -east, north);
  }
}

// Across each corner of block `b`, from one side's kerb wall to the other's.
void KerbCorners(const Area& b, StaticBatch& batch) {
  const float c = kKerbCornerCut;
  // The ends lie where the straight walls of Kerbs stop, 9 m from the corner on both sides, so
  // wall meets wall. Each cut is 9 times the root of two, about 12.7 m, long.
  const std::array<std::array<glm::vec3, 2>, 4> cuts{{
      {{{b.x0 + c, 0.0f, b.z0}, {b.x0, 0.0f, b.z0 + c}}},
      {{{b.x0, 0.0f, b.z1 - c}, {b.x0 + c, 0.0f, b.z1}}},
      {{{b.x1 - c, 0.0f, b.z1}, {b.x1, 0.0f, b.z1 - c}}},
      {{{b.x1, 0.0f, b.z0 + c}, {b.x1 - c, 0.0f, b.z0}}},
  }};
  const glm::vec3 middle{(b.x0 + b.x1) / 2.0f, 0.0f, (b.z0 + b.z1) / 2.0f};
  for (const auto& [from, to] : cuts) {
    const glm::vec3 half = (from + to) / 2.0f;
    // Blocks are square, so the direction from the cut's middle to the block's middle is at right
    // angles to the cut, as AddAlong needs for the thickness to go straight inwards.
    AddAlong(batch.Kerbs(), from, to, glm::normalize(middle - half), kKerbWallThickness,
             kKerbWallHeight);
  }
}

void Pavements(const TownLayout& town, StaticBatch& batch) {
  // Kept across the loops although Kerbs asks the batch for other looks meanwhile: the batch may
  // move its list, but not the meshes it points to.
  Mesh& pavement = batch.Into(TownLooks::kPaving);
  const TownLayout::Grid& grid = town.grid;
  const float s = grid.sidewalk;
  for (int j = 0; j < grid.blocksZ; ++j) {
    for (int i = 0; i < grid.blocksX; ++i) {
      const Area b = grid.Block(i, j);
      // The south and north strips take the full width and the other two only what lies between
      // them, so no corner is paved twice.
      const std::vector<Area> strips{{b.x0, b.z0, b.x1, b.z0 + s},
                                     {b.x0, b.z1 - s, b.x1, b.z1},
                                     {b.x0, b.z0 + s, b.x0 + s, b.z1 - s},
                                     {b.x1 - s, b.z0 + s, b.x1, b.z1 - s}};
      for (const Area& strip : WithoutLots(strips, town)) {
        AddGround(pavement, strip, kPavementY);
        Kerbs(b, strip, batch);
      }
      KerbCorners(b, batch);
      const Kind kind = town.KindOf(i, j);
      // Blocks of shops and offices are paved on their plots too; on other kinds this function
      // lays only the sidewalks.
      if (kind == Kind::Shops || kind == Kind::Offices) {
        for (const Area& plot : BuildingBuilder::Plots(town, i, j)) {
          AddGround(pavement, plot, kPavementY);
        }
      }
    }
  }
}

// Stripes across the arm of a junction: `across` the road from a0 to a1, `along` it from b0 to
// b1; `alongX` says the road's direction.
void Zebra(Mesh& into, float a0, float a1, float b0, float b1, bool alongX) {
  // Only whole stripes are laid, so the last may end short of a1. From 0 to 8 m they start at 0,
  // 1.2 and so on to 7.2 m, seven in all, the last ending at 7.8 m.
  for (float a = a0; a + kStripeWidth <= a1; a += kStripePitch) {
    const Area stripe =
        alongX ? Area{b0, a, b1, a + kStripeWidth} : Area{a, b0, a + kStripeWidth, b1};
    AddGround(into, stripe, kPaintY);
  }
}

void Crossings(const TownLayout::Grid& grid, Mesh& into) {
  const float w = grid.roadWidth;
  // There is one more road than blocks each way, hence the <= in both loops.
  for (int J = 0; J <= grid.blocksZ; ++J) {
    for (int I = 0; I <= grid.blocksX; ++I) {
      const float x0 = static_cast<float>(I) * grid.pitch(), x1 = x0 + w;
      const float z0 = static_cast<float>(J) * grid.pitch(), z1 = z0 + w;
      const float near = kCrossingFrom, far = kCrossingFrom + kCrossingDepth;
      const float k = kKerbClearance;
      // An arm is painted only where a road leaves the junction, so those on the town's edge have
      // fewer. A single block has four junctions with two arms each, which makes eight crossings.
      if (J < grid.blocksZ)
        Zebra(into, x0 + k, x1 - k, z1 + near, z1 + far, false);
      if (J > 0)
        Zebra(into, x0 + k, x1 - k, z0 - far, z0 - near, false);
      if (I < grid.blocksX)
        Zebra(into, z0 + k, z1 - k, x1 + near, x1 + far, true);
      if (I > 0)
        Zebra(into, z0 + k, z1 - k, x0 - far, x0 - near, true);
    }
  }
}

// The line down the middle of one road between two junctions, from `from` to `to` along it.
void CentreLine(Mesh& into, float centre, float from, float to, bool alongX, bool solid) {
  // Runs from a to b along the road, its middle `offset` to the side of the centre.
  const auto strip = [&](float a, float b, float offset) {
    const float c0 = centre + offset - kLineWidth / 2.0f, c1 = c0 + kLineWidth;
    AddGround(into, alongX ? Area{a, c0, b, c1} : Area{c0, a, c1, b}, kPaintY);
  };
  // Each line is 0.15 m wide and centred 0.15 m from the middle, so it covers 0.075 to 0.225 m and
  // leaves 0.15 m of bare road between the two.
  if (solid) {
    strip(from, to, -kMainLineGap);
    strip(from, to, kMainLineGap);
    return;
  }
  // Dashes and gaps are equally long, and a dash that would pass the end is dropped. On a 44 m
  // block the line has 44 - 9 = 35 m, which takes six dashes, the last from 30 to 33 m.
  for (float a = from; a + kDash <= to; a += 2.0f * kDash) {
    strip(a, a + kDash, 0.0f);
  }
}

// Dashed on every road; the main road gets a double line.
void CentreLines(const TownLayout::Grid& grid, Mesh& paint) {
  const float p = grid.pitch(), w = grid.roadWidth;
  for (int J = 0; J <= grid.blocksZ; ++J) {
    // Only an east-west road can be the main one; the north-south loop below passes false
    // throughout.
    const bool main = J == grid.mainRoad;
    for (int I = 0; I < grid.blocksX; ++I) {
      // Starts 4.5 m past the junction; the end, worked out from it, stops as far short of the
      // next one.
      const float from = static_cast<float>(I) * p + w + kLineClear;
      CentreLine(paint, static_cast<float>(J) * p + w / 2.0f, from,
                 from + grid.blockSize - 2.0f * kLineClear, true, main);
    }
  }
  for (int I = 0; I <= grid.blocksX; ++I) {
    for (int J = 0; J < grid.blocksZ; ++J) {
      const float from = static_cast<float>(J) * p + w + kLineClear;
      CentreLine(paint, static_cast<float>(I) * p + w / 2.0f, from,
                 from + grid.blockSize - 2.0f * kLineClear, false, false);
    }
  }
}

bool OnLot(const TownLayout& town, glm::vec3 point) {
  const auto lots = town.FuelLots();
  return std::any_of(lots.begin(), lots.end(),
                     [&](const Area& lot) { return lot.Contains(point); });
}

void MainRoadTrees(const TownLayout& town, std::vector<glm::vec3>& trees) {
  const TownLayout::Grid& grid = town.grid;
  // A negative index means that the town has no main road.
  if (grid.mainRoad < 0) {
    return;
  }
  const float inset = grid.sidewalk * kTreeFromKerb;
  for (int i = 0; i < grid.blocksX; ++i) {
    // Road j runs along the south side of block row j, so these are the rows south and north of
    // the main road. If it lies on the town's edge, one of them does not exist and is skipped.
    for (const int j : {grid.mainRoad - 1, grid.mainRoad}) {
      if (j < 0 || j >= grid.blocksZ) {
        continue;
      }
      const Area b = grid.Block(i, j);
      // Measured from the side of the block that faces the main road: the north side for the
      // southern row, the south side for the northern one.
      const float z = j < grid.mainRoad ? b.z1 - inset : b.z0 + inset;
      for (const float along : kTreeAlong) {
        // On a 44 m block the trees stand at 5.5, 16.5, 27.5 and 38.5 m, clear of the lamps at 11
        // and 33 m.
        trees.emplace_back(b.x0 + along * grid.blockSize, 0.0f, z);
      }
    }
  }
}

bool InPondOrPath(const Area& plot, glm::vec3 at) {
  const glm::vec2 middle{(plot.x0 + plot.x1) / 2.0f, (plot.z0 + plot.z1) / 2.0f};
  // Must stay the same point as the pond's middle in ParkGrounds, or trees would stand in the
  // water.
  const glm::vec2 pond{plot.x0 + 0.72f * (plot.x1 - plot.x0),
                       plot.z0 + 0.72f * (plot.z1 - plot.z0)};
  // 1.5 + 1.2 = 2.7 m either side of a path's middle line, so a trunk stands at least 1.2 m from
  // the path's edge. In `middle`, y holds the world's z.
  const float clear = kParkPathWidth / 2.0f + 1.2f;
  return std::abs(at.x - middle.x) < clear || std::abs(at.z - middle.y) < clear ||
         glm::distance(glm::vec2(at.x, at.z), pond) < kPondRadius + 1.5f;
}

void YardAndParkTrees(const TownLayout& town, std::vector<glm::vec3>& trees) {
  for (int j = 0; j < town.grid.blocksZ; ++j) {
    for (int i = 0; i < town.grid.blocksX; ++i) {
      const Kind kind = town.KindOf(i, j);
      for (const Area& plot : BuildingBuilder::Plots(town, i, j)) {
        // A house plot gets a single tree in its middle, and only if it is more than 30 m long
        // both ways.
        if (kind == Kind::Houses && plot.x1 - plot.x0 > 30.0f && plot.z1 - plot.z0 > 30.0f) {
          trees.emplace_back((plot.x0 + plot.x1) / 2.0f, 0.0f, (plot.z0 + plot.z1) / 2.0f);
        }
        if (kind != Kind::Park) {
          continue;
        }
        std::uint32_t turn = 0;
        for (float z = plot.z0 + 2.5f; z < plot.z1 - 2.0f; z += kParkTreeSpacing) {
          for (float x = plot.x0 + 2.5f; x < plot.x1 - 2.0f; x += kParkTreeSpacing) {
            // `turn` counts each grid point, even those later refused, so moving the pond or a
            // path leaves the other trees where they are.
            const std::uint32_t h = Mix(static_cast<std::uint32_t>(i * 97 + j), ++turn);
            // Shifts the tree by -1 to 0.99 m each way, x and z taking different bits of the hash.
            // The loops' margins of 2.5 and 2 m allow for it, so a tree stays at least 1 m inside
            // the plot.
            const glm::vec3 at{x + static_cast<float>(h % 200u) / 100.0f - 1.0f, 0.0f,
                               z + static_cast<float>((h >> 8) % 200u) / 100.0f - 1.0f};
            if (!InPondOrPath(plot, at)) {
              trees.push_back(at);
            }
          }
        }
      }
    }
  }
}

void ParkGrounds(const TownLayout& town, StaticBatch& batch) {
  Mesh& paths = batch.Into({"ParkPaths", Palette::kParkPath, {}, false});
  Mesh& ponds = batch.Into({"Ponds", Palette::kPond, {}, false});
  for (int j = 0; j < town.grid.blocksZ; ++j) {
    for (int i = 0; i < town.grid.blocksX; ++i) {
      if (town.KindOf(i, j) != Kind::Park) {
        continue;
      }
      for (const Area& plot : BuildingBuilder::Plots(town, i, j)) {
        const float mx = (plot.x0 + plot.x1) / 2.0f, mz = (plot.z0 + plot.z1) / 2.0f;
        const float h = kParkPathWidth / 2.0f;
        // One path runs the full width and the other is laid in two halves either side of it: all
        // are at the same height and would flicker where they overlapped.
        AddGround(paths, {plot.x0, mz - h, plot.x1, mz + h}, kPavementY);
        AddGround(paths, {mx - h, plot.z0, mx + h, mz - h}, kPavementY);
        AddGround(paths, {mx - h, mz + h, mx + h, plot.z1}, kPavementY);
        // The middle lies 0.22 of the plot's length past each path's middle line. On a 40 m plot
        // that is 8.8 m, which leaves 1.3 m between water and path; below about 34 m the two would
        // meet.
        const glm::vec3 pond{plot.x0 + 0.72f * (plot.x1 - plot.x0), kPavementY,
                             plot.z0 + 0.72f * (plot.z1 - plot.z0)};
        for (int k = 0; k < kPondSides; ++k) {
          const auto rim = [&](int n) {
            const float angle = glm::two_pi<float>() * static_cast<float>(n) / kPondSides;
            return pond + kPondRadius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
          };
          // The rim's angle grows from x towards z, which is clockwise seen from above, so the
          // later point comes first to make the triangle face up.
          StaticBatch::AddTriangle(ponds, pond, rim(k + 1), rim(k));
        }
      }
    }
  }
}

// A trunk and a crown of two crossed eight-sided shapes, turned by a little each.
void AddTree(StaticBatch& batch, glm::vec3 at, std::uint32_t turn) {
  Mesh& trunks = batch.Into(TownLooks::kWood);
  Mesh& leaves = batch.Into({"TreeCrowns", Palette::kLeaves});
  StaticBatch::AddBox(trunks, at + glm::vec3(0, kTrunkSize.y / 2.0f, 0), kTrunkSize);
  // `turn` picks only the crown's size, one of five from 0.85 to 1.13; trunk and solid stay the
  // same. The lower crown starts at 2.0 times this, at most 2.26 m, so it covers the trunk's top
  // at 2.6 m.
  const float scale = 0.85f + static_cast<float>(turn % 5u) * 0.07f;
  // Height of the middle, radius, rise to each tip, and twist in radians. The upper one is turned
  // by an eighth of a circle, so its corners stand over the lower one's sides.
  for (const auto& [height, radius, rise, twist] :
       {std::array<float, 4>{3.6f, 2.0f, 1.6f, 0.0f},
        std::array<float, 4>{4.5f, 1.5f, 1.4f, 0.785f}}) {
    const glm::vec3 centre = at + glm::vec3(0, height * scale, 0);
    const glm::vec3 top = centre + glm::vec3(0, rise * scale, 0);
    const glm::vec3 bottom = centre - glm::vec3(0, rise * scale, 0);
    for (int k = 0; k < 4; ++k) {
      // Named again for the lambda: clang 14, which builds the fuzz targets, cannot capture a
      // structured binding.
      const auto rim = [&, turned = twist, reach = radius](int n) {
        const float angle = turned + glm::half_pi<float>() * static_cast<float>(n);
        return centre + reach * scale * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
      };
      StaticBatch::AddTriangle(leaves, top, rim(k + 1), rim(k));
      // The rim's points swap places against the top half, so that these faces look outwards too.
      StaticBatch::AddTriangle(leaves, bottom, rim(k), rim(k + 1));
    }
  }
  StaticBatch::AddBox(batch.Solids(), at + glm::vec3(0, kTrunkSolid.y / 2.0f, 0), kTrunkSolid);
}

void AddShelter(StaticBatch& batch, const TownLayout::Pose& pose, bool signGlows) {
  Mesh& frame = batch.Into(TownLooks::kStreetMetal);
  Mesh& glass =
      batch.Into({"ShelterGlass", Palette::kShelterGlass, {}, false, TownLooks::kDetailLayer});
  Mesh& bench = batch.Into(TownLooks::kWood);
  Mesh& sign = batch.Into({"StopSigns", Palette::kStopSign, signGlows ? kSignGlow : glm::vec3(0.0f),
                           true, TownLooks::kDetailLayer});
  const glm::quat turn = pose.rotation();
  // In the shelter's frame the glass back is at +x and the open side at -x. The shelter stands at
  // +x of the pickup with the same heading, so it opens towards it.
  const auto box = [&](Mesh& into, glm::vec3 local, glm::vec3 size) {
    StaticBatch::AddBox(into, pose.position + turn * local, size, turn);
  };
  box(frame, {0.0f, 2.45f, 0.0f}, {1.7f, 0.12f, 4.6f});
  for (const float x : {-0.6f, 0.6f}) {
    for (const float z : {-2.2f, 2.2f}) {
      box(frame, {x, 1.2f, z}, {0.1f, 2.4f, 0.1f});
    }
  }
  box(glass, {0.6f, 1.3f, 0.0f}, {0.05f, 2.0f, 4.3f});
  for (const float z : {-2.2f, 2.2f}) {
    box(glass, {0.0f, 1.3f, z}, {1.1f, 2.0f, 0.05f});
  }
  box(bench, {0.3f, 0.45f, 0.0f}, {0.45f, 0.08f, 3.0f});
  // The sign's own post, outside the shelter on its open side and past its end; the plate below is
  // centred on it, its faces towards -x and +x.
  box(frame, {-1.0f, 1.4f, 2.7f}, {0.08f, 2.8f, 0.08f});
  box(sign, {-1.0f, 2.6f, 2.7f}, {0.05f, 0.5f, 0.6f});
}

}  // namespace

std::vector<TownLayout::Pose> StreetDressing::ShelterPoses(const TownLayout& town) {
  std::vector<TownLayout::Pose> poses;
  for (const TownLayout::Pose& pickup : town.PickupPlaces()) {
    const TownLayout::Pose shelter{pickup.position + pickup.rotation() * kShelterAt,
                                   pickup.heading};
    // A pickup whose shelter would have its middle on drivable ground gets none, so there may be
    // fewer shelters than pickups.
    if (!town.OnDrivableGround(shelter.position)) {
      poses.push_back(shelter);
    }
  }
  return poses;
}

std::vector<glm::vec3> StreetDressing::TreePositions(const TownLayout& town) {
  std::vector<glm::vec3> trees;
  MainRoadTrees(town, trees);
  YardAndParkTrees(town, trees);
  const std::vector<TownLayout::Pose> shelters = ShelterPoses(town);
  // Trees are filtered once all are gathered, so one rule serves streets, yards and parks. The
  // rest keep their order, from which Build derives their sizes.
  std::erase_if(trees, [&](glm::vec3 tree) {
    return OnLot(town, tree) ||
           std::any_of(shelters.begin(), shelters.end(), [&](const TownLayout::Pose& shelter) {
             return glm::distance(shelter.position, tree) < kClearOfShelter;
           });
  });
  return trees;
}

void StreetDressing::Build(const TownLayout& town, const TownVariantLook& look,
                           StaticBatch& batch) {
  Pavements(town, batch);
  Mesh& paint = batch.Into(TownLooks::kRoadPaint);
  Crossings(town.grid, paint);
  CentreLines(town.grid, paint);
  ParkGrounds(town, batch);
  std::uint32_t turn = 0;
  for (const glm::vec3 tree : TreePositions(town)) {
    // The count is hashed, so neighbours in the list do not step evenly through the five sizes.
    AddTree(batch, tree, Mix(++turn, 3));
  }
  for (const TownLayout::Pose& shelter : ShelterPoses(town)) {
    AddShelter(batch, shelter, look.signsGlow);
  }
}

}  // namespace busline
