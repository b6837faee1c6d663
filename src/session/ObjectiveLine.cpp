#include "session/ObjectiveLine.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Time.h"
#include "platform/text/Tr.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DrivingControls.h"
#include "rides/Driver.h"
#include "rides/PassengersPosition.h"
#include "rides/Player.h"
#include "world/GpsHandler.h"

namespace busline {

namespace {

// Half the pedal counts as holding it: a thumb resting on the pad is not a push.
constexpr float kThrottleHeld = 0.5f;

bool Shown(const platform::Ref<platform::GameObject>& object) {
  return object && object->activeInHierarchy();
}

bool Walking() {
  const Driver* driver = Driver::Instance.Get();
  return driver && driver->gameObject().activeInHierarchy() && !driver->triggerd;
}

}  // namespace

std::string ObjectiveLine::Says(Step step) {
  switch (step) {
    case Step::kWalkToBus:
      return platform::Tr("Walk to the bus door");
    case Step::kStartEngine:
      return platform::Tr("Start the engine: press E or the Start button");
    case Step::kDriveToPickup:
      return platform::Tr("Drive to the pickup: follow the route");
    case Step::kBoarding:
      return platform::Tr("Wait while the passengers board");
    case Step::kDriveToDropOff:
      return platform::Tr("Drive the passengers to the drop-off");
    case Step::kGettingOff:
      return platform::Tr("Wait while the passengers get off");
    case Step::kStuck:
      return platform::Tr("Stuck? Reverse, or press Respawn");
    case Step::kNone:
      break;
  }
  return {};
}

void ObjectiveLine::Update() {
  if (Covered()) {
    Show(Step::kNone, nullptr);
    return;
  }
  if (Walking()) {
    const platform::Ref<platform::GameObject>& pad = Driver::Instance->sittingPointParticle;
    Show(Step::kWalkToBus, pad ? &pad->transform() : nullptr);
    return;
  }
  if (Shown(engineStart)) {
    Show(Step::kStartEngine, nullptr);
    return;
  }
  const Step ride = RideStep();
  const Player* bus = Player::Instance.Get();
  if (bus && bus->vehicleController) {
    WatchForStuck(*bus->vehicleController);
  }
  Show(stuck ? Step::kStuck : ride, RideTarget(ride));
}

bool ObjectiveLine::Covered() const {
  for (const platform::Ref<platform::GameObject>& cover : covers) {
    if (Shown(cover)) {
      return true;
    }
  }
  return false;
}

// The route's target says which half of the ride is on; the controls say whether the bus is
// standing in the point while the passengers walk.
ObjectiveLine::Step ObjectiveLine::RideStep() const {
  const Player* bus = Player::Instance.Get();
  if (!route || !route->Target || !bus || !bus->vehicleController) {
    return Step::kNone;
  }
  const platform::GameObject& point = route->Target->gameObject();
  const PassengersPosition* passengers = point.GetComponent<PassengersPosition>();
  if (!passengers) {
    return Step::kNone;
  }
  const bool driving = bus->vehicleController->canControl;
  const bool waiting = point.activeInHierarchy() && passengers->Armed();
  if (passengers->scenario == GameScenario::Pick) {
    return driving && waiting ? Step::kDriveToPickup : Step::kBoarding;
  }
  // The drop point is armed while the passengers are still boarding at the pickup.
  if (!waiting) {
    return Step::kGettingOff;
  }
  return driving ? Step::kDriveToDropOff : Step::kBoarding;
}

platform::Transform* ObjectiveLine::RideTarget(Step step) const {
  const bool heading = step == Step::kDriveToPickup || step == Step::kDriveToDropOff;
  return heading ? route->Target.Get() : nullptr;
}

void ObjectiveLine::WatchForStuck(const platform::CarController& bus) {
  const bool pushing = bus.canControl && bus.controls && bus.controls->throttle() >= kThrottleHeld;
  if (!bus.canControl || bus.speed() > kFreeKmh) {
    stuck = false;
  }
  stuckFor = pushing && bus.speed() < kStandingKmh ? stuckFor + platform::Time::deltaTime() : 0.0f;
  stuck = stuck || stuckFor >= kStuckSeconds;
}

void ObjectiveLine::Show(Step step, platform::Transform* where) {
  current = step;
  targetNow = where;
  if (strip) {
    strip->SetActive(step != Step::kNone);
  }
  if (line) {
    line->text = Says(step);
  }
  if (!beacon) {
    return;
  }
  beacon->gameObject().SetActive(where != nullptr);
  if (where) {
    const bool onFoot = step == Step::kWalkToBus;
    beacon->SetPositionAndRotation(
        where->position() + glm::vec3(0.0f, onFoot ? kOnFootTip : kDrivingTip, 0.0f),
        FacingPlayer(where->position()));
    beacon->SetLocalScale(glm::vec3(onFoot ? kOnFootSize : 1.0f));
  }
}

// The arrow is flat: its broad side turns to the driver or the bus, whichever the player moves,
// so that it reads as an arrow from wherever the player comes.
glm::quat ObjectiveLine::FacingPlayer(glm::vec3 from) {
  const platform::Component* player =
      Walking() ? static_cast<platform::Component*>(Driver::Instance.Get())
                : Player::Instance.Get();
  if (!player) {
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  const glm::vec3 toPlayer = player->transform().position() - from;
  // The arrow's broad side faces along its x axis.
  return glm::angleAxis(std::atan2(-toPlayer.z, toPlayer.x), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace busline
