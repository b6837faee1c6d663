// The driving camera: follows the bus in use from behind and above (third person) or rides in
// the driver's seat. Put it on the object that carries the Camera. From behind it never stands
// inside a wall: whatever solid comes between the bus and the view pulls the view in front of it
// at once, and the view eases back out once the way is clear.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/CarController.h"

namespace platform {

class VehicleCamera : public Component {
 public:
  enum class Mode { ThirdPerson, Driver };

  // The bus followed; weak, the bus belongs to the scene. A new target is picked up at once.
  Ref<CarController> target;
  float distance = 12.0f;  // metres behind the bus, third person
  float height = 5.0f;     // metres above the bus's origin, third person
  float angle = 12.0f;     // pitch down, degrees, third person
  // How fast the view swings round behind the bus as it turns (1/s); the position never lags.
  float rotationDamping = 4.0f;
  glm::vec3 driverOffset{-0.7f, 2.4f, 5.0f};  // the driver's eyes, local to the bus
  float driverPitch = 8.0f;  // degrees down from the driver's eyes, to the wheel and the road
  // Where the view's line of sight to the bus starts, above the bus's origin: a wall met on the
  // way from there cuts the view's distance.
  float pivotHeight = 2.0f;
  // How far the view keeps off anything solid (more than the near plane, whose corners reach
  // beyond the eye).
  float wallClearance = 0.5f;
  // How fast the view eases back out to its distance once nothing stands in the way (1/s).
  float returnRate = 3.0f;
  // How far the view's aim trembles at a full-strength jolt, and how long a jolt lasts.
  float shakeDegrees = 1.6f;
  float shakeSeconds = 0.35f;

  Mode mode() const { return viewMode; }
  // The frame (Time::frameCount) in which a driving camera last followed a bus, so that the
  // window's figures can tell driving from the walk to the bus and the menus.
  static std::int64_t lastFrameFollowing() { return followedInFrame; }
  void SetThirdPersonMode() { viewMode = Mode::ThirdPerson; }
  void SetDriverMode() { viewMode = Mode::Driver; }
  // A jolt, as when the bus strikes something: the view's aim shudders at `strength` (0..1) and
  // settles within shakeSeconds. Only the aim moves, so the view stays clear of walls; a weaker
  // jolt during a stronger one does not cut it short.
  void Shake(float strength);

 protected:
  // Placed at once when switched on, so that its first frame is not drawn from where it was left.
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void FollowFromBehind(const Transform& bus);
  void SitAtTheWheel(const Transform& bus);
  // How far from `pivot` towards `wanted` the view may stand without anything solid between,
  // the bus's own colliders left out.
  float ClearReach(const Transform& bus, glm::vec3 pivot, glm::vec3 wanted) const;
  // How far along `way` from `pivot` the first solid not of the bus leaves room for the view.
  float RayReach(const Transform& bus, glm::vec3 pivot, glm::vec3 way, float length) const;
  bool NearASolid(const Transform& bus, glm::vec3 eye) const;
  // The shudder to add to the view's aim this frame; identity once the jolt has settled.
  glm::quat Tremor();

  static inline std::int64_t followedInFrame = -1;
  Mode viewMode = Mode::ThirdPerson;
  Ref<CarController> followed;  // the target the smoothed yaw belongs to
  float yaw = 0.0f;             // degrees
  float reach = -1.0f;          // share of the way from the pivot out to the view, 0..1; unset
  float joltStrength = 0.0f;
  float joltAge = 0.0f;  // seconds since the jolt began
};

}  // namespace platform
