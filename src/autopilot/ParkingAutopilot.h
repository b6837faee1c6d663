// Plays a parking level as a person would, for tests and the demo mode: plans a way round the
// level's obstacles to the bay and drives it with the pedals and the wheel (never by moving the
// bus), and presses the panels' buttons by their names after a moment's reaction.
//
// Each parking scene carries one, disabled until a test or the demo mode switches it on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/RouteDriver.h"
#include "autopilot/ShownControls.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class CarController;
}  // namespace platform

namespace busline {

class ParkingAutopilot : public platform::Component {
 public:
  static inline platform::Ref<ParkingAutopilot> Instance;

  // Designer-set by the scene builder.
  std::string sceneName;   // the root of the scene's control names
  glm::vec2 lotMin{0.0f};  // the yard inside its wall (x, z)
  glm::vec2 lotMax{0.0f};
  // Weak: the components that drive for the player; off while the autopilot plays.
  std::vector<platform::Ref<platform::Component>> playerInputs;
  // Weak: the yard's boost pickups, driven round as the obstacles are.
  std::vector<platform::Ref<platform::GameObject>> boostPickups;

  // How it plays.
  float reactionTime = 0.4f;  // seconds (unscaled) a button is shown before it is pressed
  float cruiseSpeed = 16.0f;  // km/h across the yard
  // How far the bus's centre keeps from an obstacle's footprint and from the wall, in metres.
  float clearance = 3.6f;
  // Asked when the success panel's next button is ready to be pressed; false leaves it there.
  std::function<bool()> continueAfterRide;

  // The way planned for the bus in use, from where it stood to the bay; empty before.
  const std::vector<glm::vec3>& route() const { return plannedRoute; }

  // Where it stands and what it is doing, for a run that ends short of its levels.
  std::string Whereabouts() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  static platform::CarController* DrivableBus();
  void PressShownButtons();
  std::string Control(const char* panelAndButton) const;
  void SetPlayerInputsEnabled(bool value) const;
  void PlanFor(platform::CarController& bus);
  std::string Activity() const;

  ShownControls shown;
  bool levelHeld = false;
  RouteDriver busDriver;
  std::vector<glm::vec3> plannedRoute;
  platform::Ref<platform::CarController> plannedFor;
};

}  // namespace busline
