// The saved bus state: pose and fuel carried across a reload of a driving scene. One asset for
// the whole run of the app; it starts from its designer values and is never written to disk.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "state/Tuning.h"

namespace busline {

struct SpawnManagerScriptableObject {
  glm::vec3 savedPosition{0.0f};
  glm::quat savedRotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z
  int fuelAmount = Tuning::kTankSize;

  // The asset shared by the session manager and the fuel component of every driving scene.
  static SpawnManagerScriptableObject& Asset();
  // The designer values, as at the start of a run.
  static SpawnManagerScriptableObject DesignerValues() { return {}; }
};

}  // namespace busline
