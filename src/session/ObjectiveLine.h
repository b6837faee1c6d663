// What the player should do next, read off the session as it stands: one line at the top of the
// screen, on foot and in the bus, and a beacon over the place to go. Nothing here keeps its own
// idea of the ride's progress, so the line can never drift from what the ride really does.
#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace platform {
class CarController;
}  // namespace platform

namespace busline {

class GpsHandler;

class ObjectiveLine : public platform::Component {
 public:
  enum class Step {
    kNone,  // nothing to say, or a panel covers the HUD
    kWalkToBus,
    kStartEngine,
    kDriveToPickup,
    kBoarding,
    kDriveToDropOff,
    kGettingOff,
    kStuck,  // standing against something with the throttle held
  };

  // Seconds at a standstill with the throttle held before the bus counts as stuck.
  static constexpr float kStuckSeconds = 2.0f;
  static constexpr float kStandingKmh = 1.0f;
  // Moving faster than this the bus has come free.
  static constexpr float kFreeKmh = 4.0f;
  // Metres above the target the beacon's tip floats: over the driver's head on foot, over a
  // bus's roof for the stops.
  static constexpr float kOnFootTip = 2.4f;
  static constexpr float kDrivingTip = 4.5f;
  // Near at hand on foot, the beacon is drawn smaller, so that it does not hide the bus.
  static constexpr float kOnFootSize = 0.6f;

  // All scene objects, set by the scene's recipe.
  platform::Ref<platform::GameObject> strip;  // the line's backdrop, hidden with it
  platform::Ref<platform::Text> line;
  platform::Ref<platform::Transform> beacon;
  platform::Ref<platform::GameObject> engineStart;
  platform::Ref<GpsHandler> route;
  // Panels that cover the HUD: the line hides while one of them is up.
  std::vector<platform::Ref<platform::GameObject>> covers;

  Step step() const { return current; }
  // The beacon's target, or null while it is hidden.
  const platform::Transform* target() const { return targetNow.Get(); }

  static std::string Says(Step step);

 protected:
  void Update() override;

 private:
  bool Covered() const;
  Step RideStep() const;
  platform::Transform* RideTarget(Step step) const;
  void WatchForStuck(const platform::CarController& bus);
  void Show(Step step, platform::Transform* where);
  static glm::quat FacingPlayer(glm::vec3 from);

  Step current = Step::kNone;
  platform::Ref<platform::Transform> targetNow;
  float stuckFor = 0.0f;
  bool stuck = false;
};

}  // namespace busline
