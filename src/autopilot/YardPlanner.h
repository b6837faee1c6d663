// Finds a way for a bus across a parking yard: the yard is cut into square cells, the cells the
// bus's centre may not cross (too near an obstacle or the wall) are shut, and a shortest path that
// keeps its distance from obstacles where it can is searched over the rest, then straightened to
// the few corners a driver would aim for.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace busline {

class YardPlanner {
 public:
  // An obstacle's footprint on the ground (x, z).
  struct Footprint {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
  };

  static constexpr float kCell = 1.0f;  // metres
  // How far beyond the clearance the path still shies away from an obstacle.
  static constexpr float kComfort = 5.0f;

  // The yard inside its wall from `lotMin` to `lotMax`; the bus's centre keeps `clearance` from
  // every footprint and from the wall.
  YardPlanner(glm::vec2 lotMin, glm::vec2 lotMax, std::vector<Footprint> obstacles,
              float clearance);

  // Ground points from `from` to `to` round the obstacles, `from` and `to` included; empty when
  // the yard leaves no way. Either end may stand in a shut cell: it is left by the nearest open
  // one.
  std::vector<glm::vec3> Plan(glm::vec3 from, glm::vec3 to) const;

  // Whether the bus's centre may stand at `point`.
  bool Open(glm::vec2 point) const;

 private:
  struct Cell {
    int x = 0;
    int z = 0;
    bool operator==(const Cell&) const = default;
  };

  int Index(Cell cell) const { return cell.z * columns + cell.x; }
  bool Inside(Cell cell) const;
  Cell CellOf(glm::vec2 point) const;
  glm::vec2 Centre(Cell cell) const;
  Cell NearestOpen(Cell cell) const;
  std::vector<Cell> Search(Cell start, Cell goal) const;
  // Whether the straight line from `a` to `b` stays on open cells.
  bool Clear(glm::vec2 a, glm::vec2 b) const;

  glm::vec2 origin{0.0f};
  int columns = 0;
  int rows = 0;
  std::vector<bool> open;
  std::vector<float> penalty;  // extra cost of a cell near an obstacle
};

}  // namespace busline
