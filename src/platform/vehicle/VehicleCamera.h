// The driving camera: follows the bus in use from behind and above (third person) or rides in
// the driver's seat. Put it on the object that carries the Camera.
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

  Mode mode() const { return viewMode; }
  // The frame (Time::frameCount) in which a driving camera last followed a bus, so that the
  // window's figures can tell driving from the walk to the bus and the menus.
  static std::int64_t lastFrameFollowing() { return followedInFrame; }
  void SetThirdPersonMode() { viewMode = Mode::ThirdPerson; }
  void SetDriverMode() { viewMode = Mode::Driver; }

 protected:
  void LateUpdate() override;

 private:
  void FollowFromBehind(const Transform& bus);
  void SitAtTheWheel(const Transform& bus);

  static inline std::int64_t followedInFrame = -1;
  Mode viewMode = Mode::ThirdPerson;
  Ref<CarController> followed;  // the target the smoothed yaw belongs to
  float yaw = 0.0f;             // degrees
};

}  // namespace platform
