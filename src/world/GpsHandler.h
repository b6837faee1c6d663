// The GPS route line: a path on the town's navigation mesh from the bus to the current goal,
// recalculated every physics step.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshPath.h"

namespace platform {
class LineRenderer;
}  // namespace platform

namespace busline {

class GpsHandler : public platform::Component {
 public:
  platform::Ref<platform::LineRenderer> lineRenderer;
  // The bus in use.
  platform::Ref<platform::Transform> From;
  // None: no route is drawn and the line keeps what it shows.
  platform::Ref<platform::Transform> Target;

  // The corners last drawn.
  std::vector<glm::vec3> points;
  platform::NavMeshPath path;

  void DrawLine();

 protected:
  void Start() override;
  void FixedUpdate() override { DrawLine(); }
};

}  // namespace busline
