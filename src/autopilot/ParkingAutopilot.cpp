#include "autopilot/ParkingAutopilot.h"

#include <fmt/format.h>

#include "autopilot/YardPlanner.h"
#include "parking/ParkingManager.h"
#include "parking/VehicleController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"

namespace busline {

namespace {

// Past this distance from its way the bus is planned for again from where it stands.
constexpr float kOffRoute = 8.0f;
constexpr float kLeadIn = 7.0f;  // metres straight ahead before the first turn

float DistanceToRoute(const std::vector<glm::vec3>& route, glm::vec3 point) {
  float nearest = 1e9f;
  const glm::vec2 p(point.x, point.z);
  for (std::size_t i = 1; i < route.size(); ++i) {
    const glm::vec2 a(route[i - 1].x, route[i - 1].z);
    const glm::vec2 b(route[i].x, route[i].z);
    const glm::vec2 ab = b - a;
    const float span = glm::dot(ab, ab);
    const float t = span > 0.0f ? glm::clamp(glm::dot(p - a, ab) / span, 0.0f, 1.0f) : 0.0f;
    nearest = std::min(nearest, glm::distance(p, a + ab * t));
  }
  return nearest;
}

// Just inside the bay's open end, where its trigger first meets a bus driven in along it: the
// way ends there rather than at the bay's centre, so that the nose never swings past the bay's
// neighbours on a slant.
glm::vec3 BayMouth(const platform::Transform& bay) {
  constexpr float kInside = 1.5f;
  const auto* volume = bay.gameObject().GetComponentInChildren<platform::BoxCollider>();
  const float halfLength = volume ? volume->size.z / 2.0f : 0.0f;
  return bay.position() - bay.forward() * std::max(0.0f, halfLength - kInside);
}

// What stands in the yard: its obstacles, and the pickups still waiting.
void AddFootprints(const std::vector<platform::Ref<platform::GameObject>>& objects,
                   std::vector<YardPlanner::Footprint>& footprints) {
  for (const platform::Ref<platform::GameObject>& object : objects) {
    const auto* box = object && object->activeInHierarchy()
                          ? object->GetComponent<platform::BoxCollider>()
                          : nullptr;
    if (box && box->enabled()) {
      const platform::Bounds bounds = box->bounds();
      footprints.push_back({{bounds.min().x, bounds.min().z}, {bounds.max().x, bounds.max().z}});
    }
  }
}

}  // namespace

void ParkingAutopilot::Awake() {
  Instance = this;
  busDriver.keepRight = false;
}

void ParkingAutopilot::OnEnable() {
  SetPlayerInputsEnabled(false);
}

void ParkingAutopilot::OnDisable() {
  if (platform::CarController* bus = DrivableBus(); bus && bus->controls) {
    busDriver.Release(*bus->controls);
  }
  SetPlayerInputsEnabled(true);
}

void ParkingAutopilot::SetPlayerInputsEnabled(bool value) const {
  for (const platform::Ref<platform::Component>& input : playerInputs) {
    if (input) {
      input->SetEnabled(value);
    }
  }
}

// The bus in use while the player may drive it, else null.
platform::CarController* ParkingAutopilot::DrivableBus() {
  const ParkingManager* parking = ParkingManager::Instance.Get();
  platform::CarController* bus = parking ? parking->vehicleController.Get() : nullptr;
  if (!bus || !bus->isActiveAndEnabled() || !bus->canControl || !bus->engineRunning() ||
      !bus->controls) {
    return nullptr;
  }
  const VehicleController* parked = bus->gameObject().GetComponent<VehicleController>();
  return parked && parked->parked() ? nullptr : bus;
}

void ParkingAutopilot::Update() {
  PressShownButtons();
}

void ParkingAutopilot::FixedUpdate() {
  platform::CarController* bus = DrivableBus();
  if (!bus) {
    const ParkingManager* parking = ParkingManager::Instance.Get();
    if (parking && parking->vehicleController && parking->vehicleController->controls) {
      busDriver.Release(*parking->vehicleController->controls);
    }
    return;
  }
  if (plannedFor != bus || plannedRoute.empty() ||
      DistanceToRoute(plannedRoute, bus->transform().position()) > kOffRoute) {
    PlanFor(*bus);
  }
  busDriver.Drive(*bus, *bus->controls, plannedRoute, cruiseSpeed);
}

void ParkingAutopilot::PlanFor(platform::CarController& bus) {
  const ParkingManager& parking = *ParkingManager::Instance;
  plannedFor = &bus;
  plannedRoute.clear();
  if (!parking.FinalParkingObject) {
    return;
  }
  const platform::Transform& bay = *parking.FinalParkingObject;
  const platform::Transform& at = bus.transform();
  std::vector<YardPlanner::Footprint> footprints;
  AddFootprints(parking.placedObstacles, footprints);
  AddFootprints(boostPickups, footprints);
  // Wide of the obstacles where the yard leaves room, closer where it must.
  for (const float margin : {1.0f, 0.0f, -0.8f}) {
    const YardPlanner planner(lotMin, lotMax, footprints, clearance + margin);
    // A bus turns on a wide circle: it pulls away straight ahead before its first turn.
    const glm::vec3 leadIn = at.position() + at.forward() * kLeadIn;
    const bool straightOut = planner.Open({leadIn.x, leadIn.z});
    std::vector<glm::vec3> way = planner.Plan(straightOut ? leadIn : at.position(), BayMouth(bay));
    if (way.empty()) {
      continue;
    }
    plannedRoute = {at.position()};
    plannedRoute.insert(plannedRoute.end(), way.begin(), way.end());
    plannedRoute.push_back(bay.position());
    return;
  }
}

std::string ParkingAutopilot::Control(const char* panelAndButton) const {
  return sceneName + "/" + panelAndButton;
}

void ParkingAutopilot::PressShownButtons() {
  const std::string next = Control("LevelComplete/Next");
  shown.reactionTime = reactionTime;
  if (platform::Button::Find(next)) {
    if (!levelHeld && shown.Reacted(next)) {
      // The level is over once the player goes on from its panel: all of it is paid and stored.
      levelHeld = continueAfterRide && !continueAfterRide();
      if (!levelHeld) {
        shown.PressAfterReaction(next);
      }
    }
  }
}

std::string ParkingAutopilot::Whereabouts() const {
  const ParkingManager* parking = ParkingManager::Instance.Get();
  const platform::CarController* bus = parking ? parking->vehicleController.Get() : nullptr;
  const std::string where =
      bus ? fmt::format("at ({:.0f}, {:.0f}, {:.0f})", bus->transform().position().x,
                        bus->transform().position().y, bus->transform().position().z)
          : std::string("nowhere (no bus)");
  return fmt::format("stood {} in {}, {}", where, sceneName,
                     enabled() ? Activity() : "switched off");
}

std::string ParkingAutopilot::Activity() const {
  if (levelHeld) {
    return "holding at the success panel";
  }
  const platform::CarController* bus = DrivableBus();
  if (!bus) {
    return "waiting for a bus it can drive";
  }
  if (plannedRoute.empty()) {
    return fmt::format("without a way to the bay, at {:.0f} km/h", bus->speed());
  }
  return fmt::format("driving to the bay at {:.0f} km/h, {:.0f} m from it", bus->speed(),
                     glm::distance(bus->transform().position(), plannedRoute.back()));
}

}  // namespace busline
