// What makes the road grid a street scene, all drawn into the town's merged meshes: pavements
// along every block, zebra crossings on every road into a junction, centre lines (double on the
// main road), trees along the main road, in the house yards and in the parks, the
// parks' paths and ponds, and a bus-stop shelter at every pickup point.
#pragma once

#include <vector>

#include "town/StaticBatch.h"
#include "town/TownLayout.h"
#include "town/TownVariantLook.h"

namespace busline {

class StreetDressing {
 public:
  // Tree trunks go into the batch's solids; the rest is only drawn.
  static void Build(const TownLayout& town, const TownVariantLook& look, StaticBatch& batch);
  // Where the trees stand.
  static std::vector<glm::vec3> TreePositions(const TownLayout& town);
  // Where the shelters stand: beside each pickup point, on ground that is neither road nor lot.
  static std::vector<TownLayout::Pose> ShelterPoses(const TownLayout& town);
};

}  // namespace busline
