// The recipe of every driving scene of the scene table (the career, the open world by day and by
// night, free mode): the town they share, built from assets/town.json in the entry's variant, with
// every component of a driving session wired as its designer would: buses, people, bays, cameras,
// the GPS line, the HUD and its panels, and the session's controllers.
#pragma once

#include "platform/core/Scene.h"
#include "platform/core/SceneBuild.h"
#include "state/SceneTable.h"

namespace busline {

class DrivingScene {
 public:
  // Yields its progress between slices, so that a background load shows it. A career scene has
  // the career clock and the level script.
  static platform::SceneBuild Build(platform::Scene& scene, const SceneEntry& entry);
  // The builder to register under `entry.name`; the entry is one of the scene table's.
  static platform::SceneBuilder Builder(const SceneEntry& entry);
};

}  // namespace busline
