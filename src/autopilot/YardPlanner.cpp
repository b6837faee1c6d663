/*
 * The constructor works out once, for each cell, whether the bus's centre may stand there and how
 * much extra crossing it costs. Plan then moves both ends to open cells, lets Search find the
 * cheapest chain of cells between them, and uses Clear to drop the cells that a straight line can
 * skip. The two arrays share the row-by-row numbering of Index. In a glm::vec2 the y holds the
 * world's z throughout.
 */
#include "autopilot/YardPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace busline {

namespace {

// At the edge of the clearance a metre costs 1 + 6 = 7 metres of open ground; the extra fades to
// nothing kComfort metres further out.
constexpr float kNearPenalty = 6.0f;  // the cost of a cell just outside the clearance, per metre

// On each axis at most one of the two differences is positive, and inside the box neither is,
// which gives 0. For a box from (0, 0) to (2, 2) the point (5, 6) is (3, 4) outside, so 5 away.
float DistanceTo(const YardPlanner::Footprint& box, glm::vec2 point) {
  const glm::vec2 outside = glm::max(glm::max(box.min - point, point - box.max), glm::vec2(0.0f));
  return glm::length(outside);
}

}  // namespace

// Sizes round up to whole cells, so a lot 10.5 m wide gets 11 columns, and there is at least one
// cell for CellOf to clamp to. columns and rows must stay declared before open and penalty, whose
// sizes are computed from them.
YardPlanner::YardPlanner(glm::vec2 lotMin, glm::vec2 lotMax, std::vector<Footprint> obstacles,
                         float clearance)
    : origin(lotMin),
      columns(std::max(1, static_cast<int>(std::ceil((lotMax.x - lotMin.x) / kCell)))),
      rows(std::max(1, static_cast<int>(std::ceil((lotMax.y - lotMin.y) / kCell)))),
      open(static_cast<std::size_t>(columns * rows), true),
      penalty(static_cast<std::size_t>(columns * rows), 0.0f) {
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      const glm::vec2 centre = Centre({x, z});
      // The wall counts as an obstacle from the inside: the nearest of its four sides starts the
      // minimum.
      float nearest = std::min(
          {centre.x - lotMin.x, lotMax.x - centre.x, centre.y - lotMin.y, lotMax.y - centre.y});
      for (const Footprint& box : obstacles) {
        nearest = std::min(nearest, DistanceTo(box, centre));
      }
      const std::size_t i = static_cast<std::size_t>(Index({x, z}));
      open[i] = nearest > clearance;
      // With a clearance of 3, a centre 4 m from the nearest obstacle costs 6 * (1 - 1 / 5) = 4.8
      // extra per metre, and one 8 m away costs nothing extra.
      penalty[i] = kNearPenalty * std::max(0.0f, 1.0f - (nearest - clearance) / kComfort);
    }
  }
}

bool YardPlanner::Inside(Cell cell) const {
  return cell.x >= 0 && cell.z >= 0 && cell.x < columns && cell.z < rows;
}

// A point outside the yard is given the border cell nearest to it, so the result can index the
// arrays unchecked. Open does not clamp, and so reports such a point as shut.
YardPlanner::Cell YardPlanner::CellOf(glm::vec2 point) const {
  const glm::vec2 local = (point - origin) / kCell;
  return {std::clamp(static_cast<int>(std::floor(local.x)), 0, columns - 1),
          std::clamp(static_cast<int>(std::floor(local.y)), 0, rows - 1)};
}

glm::vec2 YardPlanner::Centre(Cell cell) const {
  return origin + (glm::vec2(cell.x, cell.z) + 0.5f) * kCell;
}

bool YardPlanner::Open(glm::vec2 point) const {
  const glm::vec2 local = (point - origin) / kCell;
  const Cell cell{static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y))};
  return Inside(cell) && open[static_cast<std::size_t>(Index(cell))];
}

// Scans the whole grid by squared distance in cells; on a tie the first in row order wins. With no
// open cell at all the given cell comes back, still shut.
YardPlanner::Cell YardPlanner::NearestOpen(Cell cell) const {
  if (open[static_cast<std::size_t>(Index(cell))]) {
    return cell;
  }
  Cell best = cell;
  int bestDistance = std::numeric_limits<int>::max();
  for (int z = 0; z < rows; ++z) {
    for (int x = 0; x < columns; ++x) {
      const int distance = (x - cell.x) * (x - cell.x) + (z - cell.z) * (z - cell.z);
      if (open[static_cast<std::size_t>(Index({x, z}))] && distance < bestDistance) {
        bestDistance = distance;
        best = {x, z};
      }
    }
  }
  return best;
}

// A* over the eight neighbours of each cell, the straight-line distance as its estimate.
std::vector<YardPlanner::Cell> YardPlanner::Search(Cell start, Cell goal) const {
  const std::size_t cells = open.size();
  std::vector<float> cost(cells, std::numeric_limits<float>::max());
  std::vector<int> cameFrom(cells, -1);
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
  // Penalties are never negative, so a step costs at least its length and this never
  // overestimates. That is what lets the search stop when the goal is first taken from the queue.
  const auto estimate = [&](Cell cell) {
    return glm::distance(glm::vec2(cell.x, cell.z), glm::vec2(goal.x, goal.z)) * kCell;
  };
  cost[static_cast<std::size_t>(Index(start))] = 0.0f;
  frontier.push({estimate(start), Index(start)});
  while (!frontier.empty()) {
    const auto [priority, index] = frontier.top();
    frontier.pop();
    const Cell here{index % columns, index / columns};
    if (here == goal) {
      break;
    }
    const float base = cost[static_cast<std::size_t>(index)];
    // The queue cannot lower an entry's priority, so a cheaper way to a cell is pushed as a second
    // entry. The older one then stands above the cell's present cost plus estimate; the small
    // margin absorbs rounding.
    if (priority - estimate(here) > base + 1e-3f) {
      continue;  // a stale entry
    }
    for (int dz = -1; dz <= 1; ++dz) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell next{here.x + dx, here.z + dz};
        if ((dx == 0 && dz == 0) || !Inside(next) || !open[static_cast<std::size_t>(Index(next))]) {
          continue;
        }
        const std::size_t n = static_cast<std::size_t>(Index(next));
        const float step = (dx != 0 && dz != 0 ? std::sqrt(2.0f) : 1.0f) * kCell;
        // The penalty is that of the cell entered: a diagonal step into a cell with penalty 4.8
        // costs 1.41 * 5.8, about 8.2.
        const float through = base + step * (1.0f + penalty[n]);
        if (through < cost[n]) {
          cost[n] = through;
          cameFrom[n] = index;
          frontier.push({through + estimate(next), Index(next)});
        }
      }
    }
  }
  std::vector<Cell> path;
  // A goal without a predecessor was never reached, unless it is the start itself, which gives a
  // path of one cell.
  if (cameFrom[static_cast<std::size_t>(Index(goal))] < 0 && !(start == goal)) {
    return path;
  }
  for (int index = Index(goal); index >= 0; index = cameFrom[static_cast<std::size_t>(index)]) {
    path.push_back({index % columns, index / columns});
    if (index == Index(start)) {
      break;
    }
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// A straight stretch may not come nearer to an obstacle than its ends do, so that straightening
// keeps the searched path's distance from what it passes.
bool YardPlanner::Clear(glm::vec2 a, glm::vec2 b) const {
  constexpr float kSlack = 0.05f;
  // A higher penalty means nearer to an obstacle, so the worse end sets the limit: ends at 1.2 and
  // 2.4 allow up to 2.45 in between.
  const float allowed = std::max(penalty[static_cast<std::size_t>(Index(CellOf(a)))],
                                 penalty[static_cast<std::size_t>(Index(CellOf(b)))]) +
                        kSlack;
  const float length = glm::distance(a, b);
  // Samples lie about half a cell apart, so a 10 m line is tested at 21 points, both ends
  // included.
  const int samples = std::max(1, static_cast<int>(length / (kCell * 0.5f)));
  for (int i = 0; i <= samples; ++i) {
    const glm::vec2 point = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(samples));
    if (!Open(point) || penalty[static_cast<std::size_t>(Index(CellOf(point)))] > allowed) {
      return false;
    }
  }
  return true;
}

std::vector<glm::vec3> YardPlanner::Plan(glm::vec3 from, glm::vec3 to) const {
  const glm::vec2 start(from.x, from.z);
  const glm::vec2 goal(to.x, to.z);
  const Cell startCell = NearestOpen(CellOf(start));
  const Cell goalCell = NearestOpen(CellOf(goal));
  const std::vector<Cell> cells = Search(startCell, goalCell);
  if (cells.empty()) {
    return {};
  }
  // Straightened: from each corner, on to the furthest cell still in clear sight.
  std::vector<glm::vec2> corners{Centre(cells.front())};
  std::size_t at = 0;
  while (at + 1 < cells.size()) {
    // The next cell is taken without a test, as the search already joined the two, so each round
    // moves on by at least one cell. The scan goes on past a blocked cell because a later one may
    // be in clear sight again.
    std::size_t furthest = at + 1;
    for (std::size_t next = at + 2; next < cells.size(); ++next) {
      if (Clear(Centre(cells[at]), Centre(cells[next]))) {
        furthest = next;
      }
    }
    corners.push_back(Centre(cells[furthest]));
    at = furthest;
  }
  std::vector<glm::vec3> route{from};
  // The first and last corners are cell centres, perhaps of cells the ends were moved to; the
  // exact `from` and `to` replace them.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    route.emplace_back(corners[i].x, 0.0f, corners[i].y);
  }
  route.push_back(to);
  return route;
}

}  // namespace busline
