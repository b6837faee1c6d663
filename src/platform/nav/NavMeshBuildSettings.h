// The agent and voxel settings of a navigation-mesh bake, sized for a 2.5 m-wide city bus.
#pragma once

namespace platform {

struct NavMeshBuildSettings {
  float agentRadius = 1.25f;  // metres kept clear of every edge of the drivable ground
  float agentHeight = 3.5f;   // metres of headroom needed
  float agentClimb = 0.4f;    // the highest step (a kerb) still driven over, in metres
  float agentSlope = 30.0f;   // the steepest drivable ground, in degrees
  float cellSize = 0.5f;      // horizontal voxel size in metres: finer is slower to bake
  float cellHeight = 0.2f;    // vertical voxel size in metres

  bool operator==(const NavMeshBuildSettings&) const = default;
};

}  // namespace platform
