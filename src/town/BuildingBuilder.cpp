/*
 * Cuts every block that is no park into lots and puts one building on each. Build goes from block
 * to plots, from plots to footprints, and for each footprint draws a seed that settles the floors,
 * colours, roof and lit windows; BuildingMaker then adds the shapes to the batch's shared meshes,
 * and a plain box goes into the solids. FrontNear walks the same plots and footprints again
 * instead of storing them, so both must keep using Plots, Footprints and StyleOf for doors to
 * match the walls that are drawn.
 */
#include "town/BuildingBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "town/Palette.h"
#include "town/StreetBuilder.h"
#include "town/TownLooks.h"

namespace busline {

namespace {

using Kind = TownLayout::BlockKind;
using Mesh = platform::Mesh;

// Which side of a building faces the street, and so carries its door.
enum class Side { South, North, West, East };

struct Footprint {
  TownLayout::Area area;
  Side street = Side::South;
};

// How a kind of block is cut into buildings and how they look.
struct Style {
  float cell = 12.0f;        // the side of a building's lot, about
  float gap = 1.0f;          // between neighbours
  bool ringOnly = false;     // lots inside the plot stay a yard
  float floorHeight = 3.0f;  // storey to storey
  glm::vec2 window{1.2f, 1.5f};
  float windowPitch = 3.0f;  // centre to centre along a facade
  bool shopFront = false;    // a ground floor of wide windows under an awning
};

// The values go by position in the order of Style's fields, so a field added in the middle of
// Style shifts the meaning of all three lines.
constexpr Style kHouseStyle{12.0f, 1.2f, true, 3.0f, {1.1f, 1.4f}, 2.8f, false};
constexpr Style kShopStyle{18.0f, 0.4f, false, 3.4f, {1.4f, 1.7f}, 3.0f, true};
constexpr Style kOfficeStyle{36.0f, 2.0f, false, 3.6f, {2.4f, 2.2f}, 3.0f, false};

constexpr float kFaceOffset = 0.03f;  // windows and doors stand this far off the wall
const glm::vec2 kDoor{1.4f, 2.3f};
constexpr float kWindowSill = 0.9f;  // above the floor
constexpr float kParapet = 0.7f;
constexpr float kRoofOverhang = 0.4f;
constexpr float kPitchRise = 0.55f;  // of a pitched roof, per metre of half its span
constexpr float kLitShare = 0.45f;   // of the windows lit at night

const glm::vec3 kWindowGlow{0.95f, 0.72f, 0.38f};

// A small, stable hash: the same town always looks the same.
std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c = 0) {
  // Unsigned arithmetic wraps, so the result is the same everywhere. The constants added to b and
  // c keep their terms from vanishing at zero, and the shifts bring high bits down into the low
  // ones that the callers take a remainder of. A change here redraws the whole town.
  std::uint32_t h =
      a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

// The looks the buildings draw with, and the meshes they gather into.
class Parts {
 public:
  // Keeps references into the batch while further looks are added to it, so the batch must outlive
  // this object and its meshes must not move when Into is called again. Without lit windows,
  // litWindows is simply another name for the windows mesh, and callers need not ask which case
  // holds.
  Parts(StaticBatch& batch, bool windowsLit)
      : windows(batch.Into(TownLooks::kWindows)),
        litWindows(windowsLit ? batch.Into({"LitWindows", Palette::kWindowLit, kWindowGlow, false,
                                            TownLooks::kDetailLayer})
                              : windows),
        trim(batch.Into({"RoofTrim", Palette::kRoofTrim, {}, true, TownLooks::kDetailLayer})),
        target(batch) {}

  Mesh& Facade(Kind kind, std::uint32_t turn) {
    // Any seed gives a valid index through the remainder, provided the palette's list is not
    // empty. The index is part of the name, so each colour has a look of its own.
    const std::size_t index = turn % Palette::kFacadesByKind[Index(kind)].size();
    return target.Into({fmt::format("Facades{}_{}", Index(kind), index),
                        Palette::kFacadesByKind[Index(kind)][index]});
  }
  Mesh& Roof(std::uint32_t turn) {
    const std::size_t index = turn % Palette::kRoofTiles.size();
    return target.Into({fmt::format("Roofs{}", index), Palette::kRoofTiles[index]});
  }
  Mesh& Awning(std::uint32_t turn) {
    const std::size_t index = turn % Palette::kAwnings.size();
    return target.Into({fmt::format("Awnings{}", index),
                        Palette::kAwnings[index],
                        {},
                        true,
                        TownLooks::kDetailLayer});
  }

  // Must stay declared before litWindows: members are initialised in the order of declaration, and
  // litWindows may be bound to this one.
  Mesh& windows;  // doors are glazed and drawn with them: one draw fewer in every cell
  Mesh& litWindows;
  Mesh& trim;  // parapets and rooftop plant

 private:
  static std::size_t Index(Kind kind) { return static_cast<std::size_t>(kind); }

  StaticBatch& target;
};

// One side of a building: a corner at its foot, the unit vectors along it and out of it, its
// width, and whether it faces the street.
struct Wall {
  glm::vec3 origin;
  glm::vec3 along;
  glm::vec3 out;
  float width;
  bool street;
};

// Each origin is the wall's left foot as seen from outside, with `along` running to the right, so
// that along cross up gives `out`. AddOnFacade relies on this to list its corners
// counter-clockwise for someone in front of the wall.
std::array<Wall, 4> WallsOf(const Footprint& footprint) {
  const TownLayout::Area& a = footprint.area;
  const float w = a.x1 - a.x0;
  const float d = a.z1 - a.z0;
  return {{
      {{a.x1, 0, a.z0}, {-1, 0, 0}, {0, 0, -1}, w, footprint.street == Side::South},
      {{a.x0, 0, a.z1}, {1, 0, 0}, {0, 0, 1}, w, footprint.street == Side::North},
      {{a.x0, 0, a.z0}, {0, 0, 1}, {-1, 0, 0}, d, footprint.street == Side::West},
      {{a.x1, 0, a.z1}, {0, 0, -1}, {1, 0, 0}, d, footprint.street == Side::East},
  }};
}

// A rectangle on a facade: `at` along it and `up` its sill, of `size`, standing off the wall.
void AddOnFacade(Mesh& into, const Wall& facade, float at, float up, glm::vec2 size) {
  // The small step out of the wall keeps the pane from sharing the wall's depth, which would make
  // the two flicker. `at` is the middle of the pane, hence the half width taken off below.
  const glm::vec3 base = facade.origin + facade.out * kFaceOffset + facade.along * at;
  const glm::vec3 right = facade.along * size.x;
  const glm::vec3 bottom = base + glm::vec3(0, up, 0) - right * 0.5f;
  const glm::vec3 top = bottom + glm::vec3(0, size.y, 0);
  StaticBatch::AddQuad(into, {bottom, bottom + right, top + right, top});
}

// Draws buildings of one kind. It holds references to the parts and the style, so both must
// outlive it; the styles are constants of this file.
class BuildingMaker {
 public:
  BuildingMaker(Parts& into, const Style& look, Kind blockKind)
      : parts(into), style(look), kind(blockKind) {}

  void Make(const Footprint& footprint, int floors, std::uint32_t seed) {
    const TownLayout::Area& a = footprint.area;
    const float height = static_cast<float>(floors) * style.floorHeight;
    const glm::vec3 centre{(a.x0 + a.x1) / 2.0f, height / 2.0f, (a.z0 + a.z1) / 2.0f};
    const glm::vec3 size{a.x1 - a.x0, height, a.z1 - a.z0};
    Mesh& walls = parts.Facade(kind, seed);
    StaticBatch::AddBox(walls, centre, size);
    // One counter runs on through all four walls, so that each window drawn by chance has its own
    // number and the sides do not repeat one pattern.
    std::uint32_t window = seed;
    for (const Wall& facade : WallsOf(footprint)) {
      Openings(facade, floors, seed, window);
    }
    if (kind == Kind::Houses) {
      PitchedRoof(a, height, walls, seed);
    } else {
      FlatRoof(a, height, seed);
    }
  }

 private:
  void Openings(const Wall& facade, int floors, std::uint32_t seed, std::uint32_t& window) {
    // The columns are rounded down and then spread over the full width. A house wall of 10.8 m at
    // 2.8 m gives 3 columns, 3.6 m apart, centred at 1.8, 5.4 and 9.0; the door takes column 1,
    // the middle. A wall off the street gets -1, which matches no column.
    const int columns = std::max(1, static_cast<int>(facade.width / style.windowPitch));
    const float pitch = facade.width / static_cast<float>(columns);
    const int door = facade.street ? columns / 2 : -1;
    for (int floor = 0; floor < floors; ++floor) {
      const float sill = static_cast<float>(floor) * style.floorHeight + kWindowSill;
      if (floor == 0 && style.shopFront) {
        ShopFront(facade, seed, door, columns, pitch);
        continue;
      }
      for (int column = 0; column < columns; ++column) {
        const float at = pitch * (static_cast<float>(column) + 0.5f);
        if (floor == 0 && column == door) {
          AddOnFacade(parts.windows, facade, at, 0.0f, kDoor);
          continue;
        }
        // The draw depends on the seed and the window's number alone, so the same windows are lit
        // each time; about 450 of 1000 results fall below the limit.
        const bool lit =
            (Hash(seed, ++window) % 1000u) < static_cast<std::uint32_t>(kLitShare * 1000);
        AddOnFacade(lit ? parts.litWindows : parts.windows, facade, at, sill, style.window);
      }
    }
  }

  // Wide panes either side of the door and an awning over them, on the street side; the other
  // sides get plain windows at street level.
  void ShopFront(const Wall& facade, std::uint32_t seed, int door, int columns, float pitch) {
    for (int column = 0; column < columns; ++column) {
      const float at = pitch * (static_cast<float>(column) + 0.5f);
      if (column == door) {
        AddOnFacade(parts.windows, facade, at, 0.0f, kDoor);
      } else if (facade.street) {
        // Shop panes are lit without a draw. On a 17.6 m front with 5 columns the pitch is 3.52 m,
        // so each pane is 3.02 m wide and half a metre of wall is left between neighbours.
        AddOnFacade(parts.litWindows, facade, at, 0.4f, {pitch - 0.5f, 2.2f});
      } else {
        AddOnFacade(parts.windows, facade, at, kWindowSill, style.window);
      }
    }
    if (facade.street) {
      const glm::vec3 middle = facade.origin + facade.along * (facade.width / 2.0f) +
                               facade.out * 0.7f + glm::vec3(0, 2.9f, 0);
      // The directions may point to the negative side, and the box needs a positive size, hence
      // the absolute values. The awning is 1.4 m deep and centred 0.7 m out, so its back edge lies
      // on the wall.
      const glm::vec3 span = glm::abs(facade.along) * facade.width + glm::abs(facade.out) * 1.4f;
      StaticBatch::AddBox(parts.Awning(seed), middle, span + glm::vec3(0, 0.15f, 0));
    }
  }

  // A roof over the longer side: two slopes meeting at a ridge, and at each end an upright
  // gable in the wall's colour or a third slope (a hipped roof).
  void PitchedRoof(const TownLayout::Area& a, float eaves, Mesh& walls, std::uint32_t seed) {
    const bool alongX = (a.x1 - a.x0) >= (a.z1 - a.z0);
    // Worked out as if the ridge ran along x; `Place` turns a point for a ridge along z.
    const float length = (alongX ? a.x1 - a.x0 : a.z1 - a.z0) / 2.0f + kRoofOverhang;
    const float half = (alongX ? a.z1 - a.z0 : a.x1 - a.x0) / 2.0f + kRoofOverhang;
    const glm::vec3 middle{(a.x0 + a.x1) / 2.0f, eaves, (a.z0 + a.z1) / 2.0f};
    const auto Place = [&](float u, float up, float v) {
      return middle + (alongX ? glm::vec3(u, up, v) : glm::vec3(v, up, u));
    };
    const float rise = half * kPitchRise;
    const bool gable = Hash(seed, 7) % 2 == 0;
    const float ridgeEnd = gable ? length : std::max(0.0f, length - half);
    Mesh& roof = parts.Roof(seed);
    for (const float side : {-1.0f, 1.0f}) {
      StaticBatch::AddQuad(roof, {Place(-length, 0, side * half), Place(length, 0, side * half),
                                  Place(ridgeEnd, rise, 0), Place(-ridgeEnd, rise, 0)});
      const float end = side * length;
      if (gable) {
        // The gable stands in the plane of the wall, inside the overhang, and goes into the facade
        // mesh so that it continues the wall's colour.
        const float wall = side * (length - kRoofOverhang);
        StaticBatch::AddTriangle(walls, Place(wall, 0, -half + kRoofOverhang),
                                 Place(wall, 0, half - kRoofOverhang), Place(wall, rise, 0));
      } else {
        StaticBatch::AddTriangle(roof, Place(end, 0, -half), Place(end, 0, half),
                                 Place(side * ridgeEnd, rise, 0));
      }
    }
  }

  void FlatRoof(const TownLayout::Area& a, float top, std::uint32_t seed) {
    const float w = a.x1 - a.x0, d = a.z1 - a.z0;
    const float y = top + kParapet / 2.0f;
    constexpr float t = 0.3f;
    // Each strip is moved in by half its thickness, so its outer face is flush with the wall
    // below.
    StaticBatch::AddBox(parts.trim, {(a.x0 + a.x1) / 2, y, a.z0 + t / 2}, {w, kParapet, t});
    StaticBatch::AddBox(parts.trim, {(a.x0 + a.x1) / 2, y, a.z1 - t / 2}, {w, kParapet, t});
    StaticBatch::AddBox(parts.trim, {a.x0 + t / 2, y, (a.z0 + a.z1) / 2}, {t, kParapet, d});
    StaticBatch::AddBox(parts.trim, {a.x1 - t / 2, y, (a.z0 + a.z1) / 2}, {t, kParapet, d});
    if (kind == Kind::Offices || Hash(seed, 11) % 3 == 0) {
      const glm::vec3 size{w * 0.3f, 2.4f, d * 0.35f};
      // The remainder gives five places, from -0.16 to 0.16 of the width. With half the plant's
      // own width, 0.15, it reaches at most 0.31 from the centre and so stays inside the parapet.
      const float shift = (static_cast<float>(Hash(seed, 13) % 5u) - 2.0f) * 0.08f;
      StaticBatch::AddBox(
          parts.trim, {(a.x0 + a.x1) / 2 + w * shift, top + size.y / 2, (a.z0 + a.z1) / 2}, size);
    }
  }

  Parts& parts;
  const Style& style;
  Kind kind;
};

// Returns a reference to a constant, which BuildingMaker may keep. Parks would get the shop style,
// but both callers skip them first.
const Style& StyleOf(Kind kind) {
  switch (kind) {
    case Kind::Houses:
      return kHouseStyle;
    case Kind::Offices:
      return kOfficeStyle;
    default:
      return kShopStyle;
  }
}

// The lots of `plot`, each facing the nearest edge of the plot (the street there).
std::vector<Footprint> Footprints(const TownLayout::Area& plot, const Style& style) {
  const float w = plot.x1 - plot.x0, d = plot.z1 - plot.z0;
  // The lot count is rounded to the nearest and the lots stretched to fill the plot: 50 m at 18 m
  // a cell gives 3 lots of 16.67 m. Half the gap comes off every side, so neighbours stand a full
  // gap apart.
  const int nx = std::max(1, static_cast<int>(std::lround(w / style.cell)));
  const int nz = std::max(1, static_cast<int>(std::lround(d / style.cell)));
  const float cx = w / static_cast<float>(nx), cz = d / static_cast<float>(nz);
  std::vector<Footprint> footprints;
  for (int b = 0; b < nz; ++b) {
    for (int a = 0; a < nx; ++a) {
      const bool edge = a == 0 || b == 0 || a == nx - 1 || b == nz - 1;
      if (style.ringOnly && !edge) {
        continue;
      }
      const float g = style.gap / 2.0f;
      Footprint footprint{{plot.x0 + cx * static_cast<float>(a) + g,
                           plot.z0 + cz * static_cast<float>(b) + g,
                           plot.x0 + cx * static_cast<float>(a + 1) - g,
                           plot.z0 + cz * static_cast<float>(b + 1) - g}};
      // Rows are tested before columns, so a corner lot faces south or north, and a plot of a
      // single row faces south.
      footprint.street = b == 0        ? Side::South
                         : b == nz - 1 ? Side::North
                         : a == 0      ? Side::West
                                       : Side::East;
      // Leaves out slivers, such as those beside a fuel lot: a house plot 4 m wide has one lot of
      // 2.8 m and stays empty.
      if (footprint.area.x1 - footprint.area.x0 > 3.0f &&
          footprint.area.z1 - footprint.area.z0 > 3.0f) {
        footprints.push_back(footprint);
      }
    }
  }
  return footprints;
}

int FloorsOf(const TownLayout& town, Kind kind, std::uint32_t seed, std::size_t turn) {
  switch (kind) {
    case Kind::Houses:
      return 2 + static_cast<int>(seed % 2u);
    case Kind::Offices: {
      const auto& heights = town.grid.buildingHeights;
      // Towers take the town's heights in turn, so the list must not be empty. The height is
      // rounded to whole storeys: 30 m becomes 8 floors, or 28.8 m.
      const float height = heights[turn % heights.size()];
      return std::max(3, static_cast<int>(std::lround(height / kOfficeStyle.floorHeight)));
    }
    default:
      return 3 + static_cast<int>(seed % 2u);
  }
}

void AddSolid(StaticBatch& batch, const TownLayout::Area& a, float height) {
  // The height is that of the walls alone; roofs, parapets and awnings are not part of the solid.
  StaticBatch::AddBox(batch.Solids(), {(a.x0 + a.x1) / 2.0f, height / 2.0f, (a.z0 + a.z1) / 2.0f},
                      {a.x1 - a.x0, height, a.z1 - a.z0});
}

}  // namespace

std::vector<TownLayout::Area> BuildingBuilder::Plots(const TownLayout& town, int i, int j) {
  const TownLayout::Grid& grid = town.grid;
  const TownLayout::Area block = grid.Block(i, j);
  std::vector<TownLayout::Area> plots{{block.x0 + grid.sidewalk, block.z0 + grid.sidewalk,
                                       block.x1 - grid.sidewalk, block.z1 - grid.sidewalk}};
  for (const TownLayout::Area& lot : town.FuelLots()) {
    // Each fuel lot is cut out of all the pieces left by the lots before it. The pieces go into a
    // new list because one plot may turn into several or none.
    std::vector<TownLayout::Area> remaining;
    for (const TownLayout::Area& plot : plots) {
      const auto pieces = StreetBuilder::Subtract(plot, lot);
      remaining.insert(remaining.end(), pieces.begin(), pieces.end());
    }
    plots = std::move(remaining);
  }
  return plots;
}

void BuildingBuilder::Build(const TownLayout& town, const TownVariantLook& look,
                            StaticBatch& batch) {
  Parts parts(batch, look.litWindows);
  std::size_t towers = 0;
  for (int j = 0; j < town.grid.blocksZ; ++j) {
    for (int i = 0; i < town.grid.blocksX; ++i) {
      const Kind kind = town.KindOf(i, j);
      if (kind == Kind::Park) {
        continue;
      }
      const Style& style = StyleOf(kind);
      BuildingMaker maker(parts, style, kind);
      std::uint32_t number = 0;
      for (const TownLayout::Area& plot : Plots(town, i, j)) {
        for (const Footprint& footprint : Footprints(plot, style)) {
          // The number starts again in each block, so a change to one block leaves the seeds of
          // the others alone.
          const std::uint32_t seed =
              Hash(static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), ++number);
          // The tower count advances only for offices and runs through the whole town, so the
          // order of these loops decides which tower gets which height.
          const int floors = FloorsOf(town, kind, seed, kind == Kind::Offices ? towers++ : 0);
          maker.Make(footprint, floors, seed);
          AddSolid(batch, footprint.area, static_cast<float>(floors) * style.floorHeight);
        }
      }
    }
  }
}

// Tries all four sides of each footprint and keeps the closest point. The distance is measured on
// the ground, without the height of `near`, and must be less than `reach`; of equal distances the
// first found stays.
std::optional<TownLayout::Pose> BuildingBuilder::FrontNear(const TownLayout& town, glm::vec3 near,
                                                           float reach) {
  constexpr float kFromCorner = 1.2f;  // a door keeps off the building's corners
  const glm::vec2 at{near.x, near.z};
  std::optional<TownLayout::Pose> best;
  float bestDistance = reach;
  const auto consider = [&](glm::vec2 from, glm::vec2 to, glm::vec2 outward) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // The length test also keeps the clamp's bounds in order. The dot product is positive only
    // when the point lies in front of this wall, which rules out the far sides of a building.
    if (length < 2.0f * kFromCorner || glm::dot(at - from, outward) <= 0.0f) {
      return;
    }
    const glm::vec2 direction = along / length;
    // For a south wall from (0, 0) to (10, 0) and a point at (0.5, -4), t is raised from 0.5 to
    // 1.2 and the distance is about 4.06.
    const float t = std::clamp(glm::dot(at - from, direction), kFromCorner, length - kFromCorner);
    const glm::vec2 point = from + direction * t;
    const float distance = glm::distance(point, at);
    if (distance < bestDistance) {
      bestDistance = distance;
      // The vec2 holds x and z, so point.y is the z of the pose. The angle is 0 towards +z and 90
      // towards +x; a south wall gives 180.
      best = TownLayout::Pose{{point.x, 0.0f, point.y},
                              glm::degrees(std::atan2(outward.x, outward.y))};
    }
  };
  for (int j = 0; j < town.grid.blocksZ; ++j) {
    for (int i = 0; i < town.grid.blocksX; ++i) {
      const Kind kind = town.KindOf(i, j);
      if (kind == Kind::Park) {
        continue;
      }
      for (const TownLayout::Area& plot : Plots(town, i, j)) {
        for (const Footprint& footprint : Footprints(plot, StyleOf(kind))) {
          const TownLayout::Area& a = footprint.area;
          consider({a.x0, a.z0}, {a.x1, a.z0}, {0.0f, -1.0f});
          consider({a.x0, a.z1}, {a.x1, a.z1}, {0.0f, 1.0f});
          consider({a.x0, a.z0}, {a.x0, a.z1}, {-1.0f, 0.0f});
          consider({a.x1, a.z0}, {a.x1, a.z1}, {1.0f, 0.0f});
        }
      }
    }
  }
  return best;
}

}  // namespace busline
