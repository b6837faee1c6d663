// Moves a traffic car or a walker along its path a little at every physics step: no engine and
// no legs, just the point it heads for, at a steady speed.
#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "traffic/Waypoint.h"

namespace busline {

class Movement : public platform::Component {
 public:
  float speed = 0.0f;  // metres per second along the path
  // The path followed; none leaves the mover standing.
  platform::Ref<Waypoint> wayPoint;
  // The modes, tried in this order; with none set the mover stops on its current point.
  bool sequence = false;  // ping-pong: out to the last point, back to the first, and again
  bool repeat = false;    // loop: after the last point the first
  bool random = false;    // each next point drawn at random, possibly the same again
  float changePointDistance = 0.2f;  // metres at which the current point counts as reached
  float smoothRotationSpeed = 0.5f;  // turns a second at most towards the point ahead
  int currentPoint = 0;
  float distanceWaypoint = 0.0f;  // to the current point, at the last step
  int randomPointIndex = 0;
  bool reverse = false;  // ping-pong: heading back towards the first point

  // Where the mover goes this step, for those who keep out of its way; zero while it stands.
  glm::vec3 Velocity() const;
  // Advances by one step of `seconds`.
  void Advance(float seconds);

 protected:
  void FixedUpdate() override;

 private:
  void PickNextPoint();
  void TurnTowards(glm::vec3 target, float seconds);
};

}  // namespace busline
