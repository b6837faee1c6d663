/*
 * Bakes triangles into a Detour tile in a fixed chain: settings and geometry give a grid, the
 * triangles are voxelised into it, the drivable voxels are shrunk and split into regions, and the
 * regions become polygons that Detour packs. Each stage takes the previous one's result and
 * reports failure by a null pointer or false, which Bake turns into a null mesh. Area numbers are
 * shifted up by one on the way into Recast and back down before packing, so those two steps must
 * stay in pair.
 */
#include "platform/nav/NavMeshBaker.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cassert>
#include <cmath>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

namespace platform {

namespace {

// A solo tile stores vertices as 16-bit voxel coordinates; 4096 cells of 0.5 m cover 2 km,
// and a larger grid would need far more memory than a town is worth.
constexpr int kMaxGridSide = 4096;
// Detour is compiled for at most 6 (DT_VERTS_PER_POLYGON), and dtCreateNavMeshData refuses more.
constexpr int kVerticesPerPolygon = 6;
constexpr float kMaxEdgeLength = 12.0f;          // metres: long straight roads still get corners
constexpr float kMaxSimplificationError = 1.3f;  // cells
constexpr int kMinRegionSide = 8;                // cells: smaller islands are dropped
constexpr int kMergeRegionSide = 20;             // cells: smaller regions merge into a neighbour
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailMaxErrorCells = 1.0f;

// Recast's own messages (why a step failed) go to our log.
class LoggingContext : public rcContext {
 public:
  LoggingContext() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    const std::string_view text(message, static_cast<std::size_t>(length));
    if (category == RC_LOG_ERROR) {
      spdlog::error("Recast: {}", text);
    } else if (category == RC_LOG_WARNING) {
      spdlog::warn("Recast: {}", text);
    } else {
      spdlog::trace("Recast: {}", text);
    }
  }
};

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// These are preconditions of MakeConfig, which divides by both cell sizes. With NDEBUG the asserts
// disappear, and the cast to void keeps the parameter from counting as unused.
void CheckSettings(const NavMeshBuildSettings& settings) {
  assert(settings.cellSize > 0.0f && settings.cellHeight > 0.0f &&
         "NavMeshSurface: cellSize and cellHeight must be positive");
  assert(settings.agentRadius >= 0.0f && settings.agentHeight > 0.0f &&
         settings.agentClimb >= 0.0f &&
         "NavMeshSurface: agentRadius and agentClimb must not be negative, agentHeight positive");
  assert(settings.agentSlope >= 0.0f && settings.agentSlope < 90.0f &&
         "NavMeshSurface: agentSlope is in degrees, from 0 up to (not including) 90");
  (void)settings;
}

rcConfig MakeConfig(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry) {
  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentSlope;
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config.cs);
  config.maxSimplificationError = kMaxSimplificationError;
  config.minRegionArea = kMinRegionSide * kMinRegionSide;
  config.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
  config.maxVertsPerPoly = kVerticesPerPolygon;
  // Unlike the cell counts above, these two are lengths in metres: by default 6 * 0.5 = 3 m
  // between samples and 1 * 0.2 = 0.2 m of height error.
  config.detailSampleDist = kDetailSampleCells * config.cs;
  config.detailSampleMaxError = kDetailMaxErrorCells * config.ch;
  // Needs at least one vertex, which Bake ensures. The grid size is rounded to the nearest cell,
  // so a footprint narrower than half a cell gives a width of 0.
  rcCalcBounds(geometry.vertexData().data(), geometry.vertexCount(), config.bmin, config.bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  return config;
}

// Recast area 0 means "not drivable", so a source's area a is Recast area a + 1.
std::vector<unsigned char> RecastAreas(rcContext& context, const rcConfig& config,
                                       const NavMeshGeometry& geometry) {
  std::vector<unsigned char> areas(static_cast<std::size_t>(geometry.triangleCount()),
                                   RC_NULL_AREA);
  // Only triangles whose upward slope is within the limit get RC_WALKABLE_AREA; steep or
  // downward-facing ones stay RC_NULL_AREA and are still rasterised, as undrivable surface.
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry.vertexData().data(),
                          geometry.vertexCount(), geometry.triangleData().data(),
                          geometry.triangleCount(), areas.data());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (areas[i] == RC_WALKABLE_AREA) {
      areas[i] = static_cast<unsigned char>(geometry.triangleAreas()[i] + 1);
    }
  }
  return areas;
}

RecastPtr<rcHeightfield> Rasterize(rcContext& context, const rcConfig& config,
                                   const NavMeshGeometry& geometry) {
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                     config.bmax, config.cs, config.ch)) {
    return nullptr;
  }
  const std::vector<unsigned char> areas = RecastAreas(context, config, geometry);
  // Where span tops lie within walkableClimb cells of each other the spans merge and the larger
  // area id wins, so a road of area 3 laid over ground of area 0 stays area 3.
  if (!rcRasterizeTriangles(&context, geometry.vertexData().data(), geometry.vertexCount(),
                            geometry.triangleData().data(), areas.data(), geometry.triangleCount(),
                            *solid, config.walkableClimb)) {
    return nullptr;
  }
  // The order counts: this filter makes low obstacles such as kerbs walkable again, and run after
  // the ledge filter it could undo that filter's marks.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);
  return solid;
}

// The drivable voxels, shrunk by the agent's radius and split into regions.
RecastPtr<rcCompactHeightfield> BuildRegions(rcContext& context, const rcConfig& config,
                                             rcHeightfield& solid) {
  RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
  // Each step reads what the one before it wrote into `compact`. Erosion has to come before the
  // distance field, or regions would reach into the margin the agent's radius needs. borderSize
  // stays 0 from MakeConfig, as a single tile has no neighbours.
  if (!compact ||
      !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, solid,
                                 *compact) ||
      !rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
      !rcBuildDistanceField(&context, *compact) ||
      !rcBuildRegions(&context, *compact, config.borderSize, config.minRegionArea,
                      config.mergeRegionArea)) {
    return nullptr;
  }
  return compact;
}

struct Polygons {
  RecastPtr<rcPolyMesh> mesh;
  RecastPtr<rcPolyMeshDetail> detail;
};

// On false, `polygons` may be half filled. The contours are only a step between regions and
// polygons and are freed on return; the last call still samples heights from `compact`.
bool BuildPolygons(rcContext& context, const rcConfig& config, rcCompactHeightfield& compact,
                   Polygons& polygons) {
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  polygons.mesh.reset(rcAllocPolyMesh());
  polygons.detail.reset(rcAllocPolyMeshDetail());
  return contours && polygons.mesh && polygons.detail &&
         rcBuildContours(&context, compact, config.maxSimplificationError, config.maxEdgeLen,
                         *contours) &&
         rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons.mesh) &&
         rcBuildPolyMeshDetail(&context, *polygons.mesh, compact, config.detailSampleDist,
                               config.detailSampleMaxError, *polygons.detail);
}

// Back from Recast's area ids to ours; each polygon's flag is its area's bit, which the query
// filter matches against the area mask (a zero flag would exclude the polygon from every query).
void AssignAreaFlags(rcPolyMesh& mesh) {
  for (int i = 0; i < mesh.npolys; ++i) {
    // Recast area 4 gives area 3 and flag 1 << 3 = 8. Flags have 16 bits, so areas run from 0 to
    // 15. A second run on the same mesh would shift the areas again.
    const int area = mesh.areas[i] - 1;
    mesh.areas[i] = static_cast<unsigned char>(area);
    mesh.flags[i] = static_cast<unsigned short>(1u << area);
  }
}

std::unique_ptr<NavMeshData> ToDetour(const NavMeshBuildSettings& settings, const rcConfig& config,
                                      const Polygons& polygons) {
  const rcPolyMesh& mesh = *polygons.mesh;
  const rcPolyMeshDetail& detail = *polygons.detail;
  // Only borrows the arrays in `polygons`; dtCreateNavMeshData copies them into the tile, so
  // `polygons` may go afterwards.
  dtNavMeshCreateParams params{};
  params.verts = mesh.verts;
  params.vertCount = mesh.nverts;
  params.polys = mesh.polys;
  params.polyAreas = mesh.areas;
  params.polyFlags = mesh.flags;
  params.polyCount = mesh.npolys;
  params.nvp = mesh.nvp;
  params.detailMeshes = detail.meshes;
  params.detailVerts = detail.verts;
  params.detailVertsCount = detail.nverts;
  params.detailTris = detail.tris;
  params.detailTriCount = detail.ntris;
  // Detour takes the agent's sizes in metres, so these come from `settings` and not from the cell
  // counts in `config`.
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, mesh.bmin);
  rcVcopy(params.bmax, mesh.bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  // The tree lets box searches such as findNearestPoly skip polygons instead of testing each one.
  params.buildBvTree = true;
  unsigned char* tileData = nullptr;
  int tileSize = 0;
  if (!dtCreateNavMeshData(&params, &tileData, &tileSize)) {
    spdlog::error("NavMeshBaker: Detour could not pack {} polygons; the mesh stays empty",
                  mesh.npolys);
    return nullptr;
  }
  return NavMeshData::FromTileData(tileData, tileSize);
}

}  // namespace

float NavMeshBaker::MaxSide(const NavMeshBuildSettings& settings) {
  // The default 0.5 m cells give 4096 * 0.5 = 2048 m.
  return static_cast<float>(kMaxGridSide) * settings.cellSize;
}

std::unique_ptr<NavMeshData> NavMeshBaker::Bake(const NavMeshBuildSettings& settings,
                                                const NavMeshGeometry& geometry) {
  CheckSettings(settings);
  if (geometry.empty()) {
    return nullptr;
  }
  const rcConfig config = MakeConfig(settings, geometry);
  // Checked before the heightfield is allocated, since its column table grows with width times
  // height.
  if (config.width > kMaxGridSide || config.height > kMaxGridSide) {
    spdlog::error(
        "NavMeshBaker: {}x{} cells exceed the {} a side that one bake covers; raise "
        "cellSize or bake less ground. The mesh stays empty",
        config.width, config.height, kMaxGridSide);
    return nullptr;
  }
  if (config.width < 1 || config.height < 1) {
    return nullptr;  // no footprint (a lone wall): Recast would write outside an empty grid
  }
  LoggingContext context;
  RecastPtr<rcHeightfield> solid = Rasterize(context, config, geometry);
  RecastPtr<rcCompactHeightfield> compact = solid ? BuildRegions(context, config, *solid) : nullptr;
  // The compact field holds what later steps need, so the voxels go now to lower peak memory.
  solid.reset();
  Polygons polygons;
  if (!compact || !BuildPolygons(context, config, *compact, polygons)) {
    spdlog::error("NavMeshBaker: Recast failed; the mesh stays empty");
    return nullptr;
  }
  // An empty result is not a failure, so it is caught before ToDetour, where Detour would refuse
  // it and an error would be logged.
  if (polygons.mesh->npolys == 0) {
    return nullptr;  // nothing drivable
  }
  AssignAreaFlags(*polygons.mesh);
  return ToDetour(settings, config, polygons);
}

}  // namespace platform
