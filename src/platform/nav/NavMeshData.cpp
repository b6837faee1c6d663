/*
 * Owns a Detour mesh with its query object and answers route and nearest-point questions on them.
 * CalculatePath snaps both ends to polygons, finds the corridor of polygons between them and
 * reduces it to corner points. If the goal is out of reach, it picks the closest point among the
 * polygons the search visited and searches again to that. Searches write to the query's node pool
 * even from const methods, so two of them must not overlap on one object.
 */
#include "platform/nav/NavMeshData.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <spdlog/spdlog.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/nav/NavMesh.h"

namespace platform {

namespace {

// Enough for a route across the town; a longer one is cut and counts as partial.
constexpr int kMaxPathPolygons = 1024;
// findStraightPath stops when this many corners are written, and the rest of the line is dropped.
constexpr int kMaxCorners = 256;
// Search nodes of one path query: a few per polygon of the town's mesh.
constexpr int kMaxSearchNodes = 4096;

bool IsFinite(glm::vec3 point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

// AllAreas (-1) becomes 0xffff, all sixteen bits; a mask of 8 admits area 3 alone. With no exclude
// flags, a polygon passes when its flag is in the mask.
dtQueryFilter AreaFilter(int areaMask) {
  dtQueryFilter filter;
  // Each area's polygons carry that area's bit as their flag.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

struct NearestPoint {
  // Zero is Detour's null reference and means that no polygon was found.
  dtPolyRef polygon = 0;
  glm::vec3 point{0.0f};
};

// The extent is half the side of the search box, so 4 reaches 4 m each way along every axis. An
// empty box is a success with polygon 0 in Detour, and a failed query is mapped to the same
// answer.
NearestPoint FindNearest(const dtNavMeshQuery& query, glm::vec3 point, float extent,
                         const dtQueryFilter& filter) {
  NearestPoint nearest;
  const glm::vec3 extents(extent);
  if (dtStatusFailed(query.findNearestPoly(glm::value_ptr(point), glm::value_ptr(extents), &filter,
                                           &nearest.polygon, glm::value_ptr(nearest.point)))) {
    nearest.polygon = 0;
  }
  return nearest;
}

// The polygons a path crosses, in order.
struct Corridor {
  std::array<dtPolyRef, kMaxPathPolygons> polygons{};
  int count = 0;
  // Needs a count above zero, which FindCorridor checks before it returns true.
  dtPolyRef last() const { return polygons[static_cast<std::size_t>(count - 1)]; }
};

// Detour also reports success for a path that stops short of the goal, so the caller has to
// compare the last polygon with the goal's.
bool FindCorridor(dtNavMeshQuery& query, const NearestPoint& start, const NearestPoint& goal,
                  const dtQueryFilter& filter, Corridor& corridor) {
  return dtStatusSucceed(query.findPath(
             start.polygon, goal.polygon, glm::value_ptr(start.point), glm::value_ptr(goal.point),
             &filter, corridor.polygons.data(), &corridor.count, kMaxPathPolygons)) &&
         corridor.count > 0;
}

// After a search that could not reach the goal, its nodes are every polygon it could reach;
// Detour's own partial result ends where an edge midpoint came closest, which on long road
// polygons can be metres from the closest point.
NearestPoint ClosestReached(const dtNavMeshQuery& query, glm::vec3 goal) {
  const dtNodePool& nodes = *query.getNodePool();
  NearestPoint closest;
  float closestDistance = std::numeric_limits<float>::max();
  // Node indices start at 1, as 0 stands for no node.
  for (int i = 1; i <= nodes.getNodeCount(); ++i) {
    const dtPolyRef polygon = nodes.getNodeAtIdx(static_cast<unsigned int>(i))->id;
    glm::vec3 point;
    if (dtStatusSucceed(query.closestPointOnPoly(polygon, glm::value_ptr(goal),
                                                 glm::value_ptr(point), nullptr)) &&
        glm::distance(point, goal) < closestDistance) {
      closestDistance = glm::distance(point, goal);
      closest = {polygon, point};
    }
  }
  // If no node gave a point, the polygon is still 0 and the next FindCorridor fails on it.
  return closest;
}

bool AppendCorners(const dtNavMeshQuery& query, glm::vec3 start, glm::vec3 end,
                   const Corridor& corridor, std::vector<glm::vec3>& corners) {
  std::array<float, 3 * kMaxCorners> points{};
  int count = 0;
  if (dtStatusFailed(query.findStraightPath(glm::value_ptr(start), glm::value_ptr(end),
                                            corridor.polygons.data(), corridor.count, points.data(),
                                            nullptr, nullptr, &count, kMaxCorners))) {
    return false;
  }
  // The buffer is flat, x, y, z per corner: corner 2 sits at 6, 7 and 8.
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
  }
  return count > 0;
}

}  // namespace

// Takes over tileData whatever the outcome, so callers must not free it afterwards. It has to come
// from Detour's allocator, because Detour frees it.
std::unique_ptr<NavMeshData> NavMeshData::FromTileData(unsigned char* tileData, int size) {
  dtNavMesh* navMesh = dtAllocNavMesh();
  if (!navMesh || dtStatusFailed(navMesh->init(tileData, size, DT_TILE_FREE_DATA))) {
    spdlog::error("NavMeshData: Detour could not load the baked tile; the mesh stays empty");
    dtFree(tileData);  // init takes the data only when it succeeds
    dtFreeNavMesh(navMesh);
    return nullptr;
  }
  dtNavMeshQuery* navQuery = dtAllocNavMeshQuery();
  if (!navQuery || dtStatusFailed(navQuery->init(navMesh, kMaxSearchNodes))) {
    spdlog::error("NavMeshData: Detour could not make a query object; the mesh stays empty");
    dtFreeNavMeshQuery(navQuery);
    // The mesh owns the tile data by now, so this releases both.
    dtFreeNavMesh(navMesh);
    return nullptr;
  }
  return std::unique_ptr<NavMeshData>(
      new NavMeshData(navMesh, navQuery, static_cast<std::size_t>(size)));
}

// Duplicates the raw bytes of the single tile and loads them as a new mesh, so the copy shares no
// memory or query state with this one.
std::unique_ptr<NavMeshData> NavMeshData::Copy() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
  auto* copied = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
  std::memcpy(copied, tile->data, static_cast<std::size_t>(tile->dataSize));
  return FromTileData(copied, tile->dataSize);
}

NavMeshData::NavMeshData(dtNavMesh* navMesh, dtNavMeshQuery* navQuery, std::size_t size)
    : mesh(navMesh), query(navQuery), bytes(size) {}

NavMeshData::~NavMeshData() {
  // The query points into the mesh, so it goes first.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

int NavMeshData::polygonCount() const {
  const dtNavMesh& navMesh = *mesh;
  int count = 0;
  for (int i = 0; i < navMesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = navMesh.getTile(i);
    // A tile slot without a header holds no tile.
    if (tile && tile->header) {
      count += tile->header->polyCount;
    }
  }
  return count;
}

bool NavMeshData::CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask,
                                NavMeshPath& path) const {
  // Cleared first so that no early return leaves corners of a previous route; the status is set
  // only once the new corners are in.
  path.ClearCorners();
  if (!IsFinite(from) || !IsFinite(to)) {
    return false;
  }
  const dtQueryFilter filter = AreaFilter(areaMask);
  const NearestPoint start = FindNearest(*query, from, NavMesh::kSearchExtent, filter);
  const NearestPoint goal = FindNearest(*query, to, NavMesh::kSearchExtent, filter);
  if (!start.polygon || !goal.polygon) {
    return false;
  }
  Corridor corridor;
  if (!FindCorridor(*query, start, goal, filter, corridor)) {
    return false;
  }
  // Ending on another polygon means the goal was not reached, or that the corridor hit its length
  // limit.
  const bool partial = corridor.last() != goal.polygon;
  glm::vec3 end = goal.point;
  if (partial) {
    // Must come before the second FindCorridor, which overwrites the nodes read here.
    const NearestPoint reached = ClosestReached(*query, goal.point);
    if (!FindCorridor(*query, start, reached, filter, corridor)) {
      return false;
    }
    // A corridor cut short by its length limit ends on its last polygon.
    query->closestPointOnPoly(corridor.last(), glm::value_ptr(reached.point), glm::value_ptr(end),
                              nullptr);
  }
  if (!AppendCorners(*query, start.point, end, corridor, path.corners)) {
    return false;
  }
  path.status = partial ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
  return true;
}

bool NavMeshData::SamplePosition(glm::vec3 point, glm::vec3* hit, float maxDistance) const {
  // Written as a negated comparison so that NaN is refused along with negative distances.
  if (!IsFinite(point) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
    return false;
  }
  const NearestPoint nearest =
      FindNearest(*query, point, maxDistance, AreaFilter(NavMesh::AllAreas));
  // The search box reaches further than maxDistance in its corners.
  if (!nearest.polygon || glm::distance(nearest.point, point) > maxDistance) {
    // With maxDistance 10, a point offset by (8, 0, 8) is inside the box but about 11.3 m away.
    return false;
  }
  if (hit) {
    *hit = nearest.point;
  }
  return true;
}

}  // namespace platform
