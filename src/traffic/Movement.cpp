/*
 * Moves its object towards one point of a path at each physics step. Advance first decides whether
 * the current point is reached and another is due, then moves straight at it and turns by a
 * bounded angle. Velocity reports the same heading and speed without moving anything.
 */
#include "traffic/Movement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace busline {

namespace {

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

}  // namespace

void Movement::FixedUpdate() {
  Advance(platform::Time::fixedDeltaTime());
}

void Movement::Advance(float seconds) {
  if (!wayPoint || wayPoint->points.empty()) {
    return;
  }
  const int count = static_cast<int>(wayPoint->points.size());
  // The path can be swapped or shortened between steps, so the index is brought back into range
  // before it is used.
  currentPoint = std::clamp(currentPoint, 0, count - 1);
  const glm::vec3 position = transform().position();
  distanceWaypoint = glm::distance(position, wayPoint->points[currentPoint]->position());
  if (distanceWaypoint <= changePointDistance) {
    PickNextPoint();
  }
  const glm::vec3 target = wayPoint->points[currentPoint]->position();
  const glm::vec3 toTarget = target - position;
  const float remaining = glm::length(toTarget);
  const float step = speed * seconds;
  // Landing on the target when it is within one step prevents overshooting, and also keeps a
  // `remaining` of zero out of the division.
  const glm::vec3 next = remaining <= step ? target : position + toTarget * (step / remaining);
  transform().SetPosition(next);
  TurnTowards(target, seconds);
}

void Movement::PickNextPoint() {
  const int last = static_cast<int>(wayPoint->points.size()) - 1;
  if (sequence) {
    // The end points are held for one extra step before the mover turns back.
    if (!reverse) {
      // Only the direction flips here, so three points are visited as 0, 1, 2, 2, 1, 0, 0, 1.
      if (currentPoint >= last) {
        reverse = true;
      } else {
        ++currentPoint;
      }
    } else if (currentPoint <= 0) {
      reverse = false;
    } else {
      --currentPoint;
    }
  } else if (repeat) {
    currentPoint = currentPoint >= last ? 0 : currentPoint + 1;
  } else if (random) {
    randomPointIndex = platform::Random::Range(0, last + 1);
    currentPoint = randomPointIndex;
  }
}

// The turn is bounded by a rate, not by the time since the run began: a mover turns as smoothly
// an hour into the game as in its first second.
void Movement::TurnTowards(glm::vec3 target, float seconds) {
  // Height is dropped so that the mover stays upright on slopes. Straight above or below its point
  // it has no direction to face, and normalizing zero would spoil the rotation.
  const glm::vec3 facing = Flat(target - transform().position());
  if (glm::length(facing) < 1e-4f) {
    return;
  }
  const glm::quat wanted = glm::quatLookAtLH(glm::normalize(facing), glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat current = transform().rotation();
  const float angle = glm::angle(glm::normalize(glm::inverse(current) * wanted));
  // At 0.5 turns a second and a step of 0.02 s this is about 0.063 radians, or 3.6 degrees.
  const float maxAngle = smoothRotationSpeed * glm::two_pi<float>() * seconds;
  if (angle <= maxAngle) {
    transform().SetRotation(wanted);
    return;
  }
  transform().SetRotation(glm::slerp(current, wanted, maxAngle / angle));
}

glm::vec3 Movement::Velocity() const {
  if (!enabled() || !wayPoint || wayPoint->points.empty() || currentPoint < 0 ||
      currentPoint >= static_cast<int>(wayPoint->points.size())) {
    return glm::vec3(0.0f);
  }
  const glm::vec3 toTarget = wayPoint->points[currentPoint]->position() - transform().position();
  const float remaining = glm::length(toTarget);
  return remaining < 1e-4f ? glm::vec3(0.0f) : toTarget * (speed / remaining);
}

}  // namespace busline
