#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>
#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletAccess.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/SolidVehicleRaycaster.h"

namespace platform {

namespace {

constexpr float kMetresPerSecondToKmh = 3.6f;
constexpr float kStandingKmh = 0.5f;       // slower than this the bus counts as standing
constexpr float kNearlyStoppedKmh = 1.0f;  // a held brake turns into reverse below this
constexpr float kLimitTaperKmh = 3.0f;     // the engine fades out over this much below a limit
constexpr float kTeleportDistance = 1e-3f;
constexpr float kTeleportAngleCos = 0.99999f;

float Taper(float headroomKmh) {
  return std::clamp(headroomKmh / kLimitTaperKmh, 0.0f, 1.0f);
}

}  // namespace

// The Bullet side: a raycast vehicle on the bus's own body, rebuilt whenever that body changes.
struct CarController::Impl {
  // Notes where the step left the bus, so that a pose written by code later reads as a teleport.
  class Vehicle final : public btRaycastVehicle {
   public:
    Vehicle(const btVehicleTuning& tuning, btRigidBody* chassis, btVehicleRaycaster* raycaster,
            Impl& owner)
        : btRaycastVehicle(tuning, chassis, raycaster), impl(&owner) {}
    void updateAction(btCollisionWorld* collisionWorld, btScalar step) override {
      if (!impl->ChassisAlive()) {  // the body left the world after the last FixedUpdate
        return;
      }
      btRaycastVehicle::updateAction(collisionWorld, step);
      impl->NoteSteppedPose();
    }

   private:
    Impl* impl;  // owns this vehicle
  };

  Ref<Rigidbody> rigidbody;
  btDiscreteDynamicsWorld* world = nullptr;
  btRigidBody* chassis = nullptr;
  glm::vec3 builtCenterOfMass{0.0f};
  std::unique_ptr<SolidVehicleRaycaster> raycaster;
  std::unique_ptr<Vehicle> vehicle;
  bool steppedPoseKnown = false;
  glm::vec3 steppedPosition{0.0f};
  glm::quat steppedRotation{1.0f, 0.0f, 0.0f, 0.0f};

  bool ChassisAlive() const {
    Rigidbody* body = rigidbody.Get();
    return body && BulletBody(*body) == chassis;
  }

  // The bus root's pose as the body now has it.
  void ObjectPose(glm::vec3& position, glm::quat& rotation) const {
    const btTransform& pose = chassis->getWorldTransform();
    rotation = ToGlm(pose.getRotation());
    position = ToGlm(pose.getOrigin()) - rotation * builtCenterOfMass;
  }

  void NoteSteppedPose() {
    ObjectPose(steppedPosition, steppedRotation);
    steppedPoseKnown = true;
  }

  bool MovedByCode(const Transform& transform) const {
    if (!steppedPoseKnown) {
      return false;
    }
    const bool moved = glm::distance(transform.position(), steppedPosition) > kTeleportDistance;
    const bool turned =
        std::abs(glm::dot(transform.rotation(), steppedRotation)) < kTeleportAngleCos;
    return moved || turned;
  }

  void Remove() {
    // Only the world it was added to knows the vehicle; a later world never saw it.
    if (vehicle && PhysicsWorld::Exists() && &BulletWorld(PhysicsWorld::Current()) == world) {
      world->removeAction(vehicle.get());
    }
    vehicle.reset();
    raycaster.reset();
    chassis = nullptr;
    world = nullptr;
    steppedPoseKnown = false;
  }
};

CarController::CarController() : impl(std::make_unique<Impl>()) {}

CarController::~CarController() {
  impl->Remove();
}

std::vector<CarController::Wheel> CarController::DefaultBusWheels() {
  // A 12 m bus with a 6 m wheelbase and a 2.1 m track: the front axle steers, the rear one drives
  // and holds the handbrake. The hubs sit one wheel radius above the ground the root stands on.
  constexpr float kHalfTrack = 1.05f;
  constexpr float kHubHeight = 0.5f;
  constexpr float kFrontAxle = 3.4f;
  constexpr float kRearAxle = -2.6f;
  return {
      {{-kHalfTrack, kHubHeight, kFrontAxle}, true, false, false},
      {{kHalfTrack, kHubHeight, kFrontAxle}, true, false, false},
      {{-kHalfTrack, kHubHeight, kRearAxle}, false, true, true},
      {{kHalfTrack, kHubHeight, kRearAxle}, false, true, true},
  };
}

void CarController::StartEngine() {
  running = true;
  if (AudioSource* sound = engineSound.Get(); sound && !sound->isPlaying()) {
    sound->Play();
  }
  UpdateEngineSound();
}

void CarController::KillEngine() {
  running = false;
  if (AudioSource* sound = engineSound.Get()) {
    sound->Stop();
  }
}

float CarController::speed() const {
  const Rigidbody* body = impl->rigidbody.Get();
  if (!body) {
    return 0.0f;
  }
  // Only motion along the road counts: right after a step the body still carries the vertical
  // suspension impulse of a bus at rest.
  const glm::vec3 velocity = body->velocity();
  const glm::vec3 up = transform().up();
  return glm::length(velocity - up * glm::dot(velocity, up)) * kMetresPerSecondToKmh;
}

int CarController::direction() const {
  const Rigidbody* body = impl->rigidbody.Get();
  if (!body) {
    return 0;
  }
  const float forwardKmh =
      glm::dot(body->velocity(), transform().forward()) * kMetresPerSecondToKmh;
  if (forwardKmh > kStandingKmh) {
    return 1;
  }
  return forwardKmh < -kStandingKmh ? -1 : 0;
}

CarController::WheelState CarController::wheel(int index) const {
  assert(index >= 0 && index < wheelCount() && "CarController::wheel: index out of range");
  const auto slot = static_cast<std::size_t>(index);
  if (!impl->vehicle || index >= impl->vehicle->getNumWheels()) {
    return {false, suspensionRestLength, transform().TransformPoint(wheels[slot].position),
            transform().rotation()};
  }
  const btWheelInfo& info = impl->vehicle->getWheelInfo(index);
  return {info.m_raycastInfo.m_isInContact, info.m_raycastInfo.m_suspensionLength,
          ToGlm(info.m_worldTransform.getOrigin()), ToGlm(info.m_worldTransform.getRotation())};
}

void CarController::OnDisable() {
  impl->Remove();
}

void CarController::FixedUpdate() {
  if (!BuildVehicle()) {
    return;
  }
  if (impl->MovedByCode(transform())) {
    Settle();
  }
  ApplyTuning();
  Drive();
  UpdateEngineSound();
}

bool CarController::BuildVehicle() {
  if (!impl->rigidbody) {
    impl->rigidbody = gameObject().GetComponent<Rigidbody>();
  }
  Rigidbody* body = impl->rigidbody.Get();
  assert(body && "CarController: give the bus root a Rigidbody before it drives");
  btRigidBody* chassis = body ? BulletBody(*body) : nullptr;
  const bool upToDate = chassis && chassis == impl->chassis &&
                        body->centerOfMass == impl->builtCenterOfMass &&
                        impl->vehicle->getNumWheels() == wheelCount();
  if (upToDate) {
    return true;
  }
  impl->Remove();
  if (!chassis) {  // the body enters Bullet at the next physics step
    return false;
  }
  if (wheels.empty()) {
    spdlog::warn("CarController on \"{}\": no wheels are set, so the bus rests on its body",
                 gameObject().name);
  }
  btDiscreteDynamicsWorld& world = BulletWorld(PhysicsWorld::Current());
  impl->world = &world;
  impl->chassis = chassis;
  impl->builtCenterOfMass = body->centerOfMass;
  impl->raycaster = std::make_unique<SolidVehicleRaycaster>(world, *chassis);
  impl->vehicle = std::make_unique<Impl::Vehicle>(btRaycastVehicle::btVehicleTuning(), chassis,
                                                  impl->raycaster.get(), *impl);
  impl->vehicle->setCoordinateSystem(0, 1, 2);
  // A parked bus must not fall asleep: the vehicle only acts through the awake chassis.
  chassis->setActivationState(DISABLE_DEACTIVATION);
  AddWheels();
  world.addAction(impl->vehicle.get());
  return true;
}

void CarController::AddWheels() {
  btRaycastVehicle::btVehicleTuning tuning;
  for (const Wheel& design : wheels) {
    impl->vehicle->addWheel(ToBullet(MountPoint(design)), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                            suspensionRestLength, wheelRadius, tuning, design.steers);
  }
  ApplyTuning();
  impl->vehicle->resetSuspension();
}

// Where the suspension is mounted in the body's frame: above the hub by the rest length less
// the sag of a loaded bus, so that the hub sits where the designer put it when the bus stands.
glm::vec3 CarController::MountPoint(const Wheel& design) const {
  const float sag = StaticSag();
  return design.position + glm::vec3(0.0f, suspensionRestLength - sag, 0.0f) -
         impl->builtCenterOfMass;
}

float CarController::StaticSag() const {
  const float wheelsCarrying = static_cast<float>(std::max<std::size_t>(wheels.size(), 1));
  const float gravity = glm::length(PhysicsWorld::Current().gravity);
  return std::min(gravity / (wheelsCarrying * suspensionStiffness), suspensionRestLength);
}

void CarController::ApplyTuning() {
  for (int i = 0; i < impl->vehicle->getNumWheels(); ++i) {
    btWheelInfo& info = impl->vehicle->getWheelInfo(i);
    info.m_suspensionRestLength1 = suspensionRestLength;
    info.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
    info.m_wheelsRadius = wheelRadius;
    info.m_suspensionStiffness = suspensionStiffness;
    info.m_wheelsDampingCompression = suspensionCompression;
    info.m_wheelsDampingRelaxation = suspensionRelaxation;
    info.m_maxSuspensionForce = maxSuspensionForce;
    info.m_frictionSlip = frictionSlip;
    info.m_rollInfluence = rollInfluence;
  }
}

// After the bus was put somewhere by code it stands there: no motion carried over from before,
// the suspension at rest and the wheels straight.
void CarController::Settle() {
  Rigidbody& body = *impl->rigidbody;
  body.SetVelocity(glm::vec3(0.0f));
  body.SetAngularVelocity(glm::vec3(0.0f));
  impl->vehicle->resetSuspension();
  for (int i = 0; i < impl->vehicle->getNumWheels(); ++i) {
    impl->vehicle->getWheelInfo(i).m_deltaRotation = 0.0f;
  }
  steerAngle = 0.0f;
  impl->steppedPoseKnown = false;
}

void CarController::Drive() {
  const Pedals pedals = ReadPedals();
  const float steer = SteerToward(pedals.steering);
  const bool handbrake = pedals.handbrake;
  for (int i = 0; i < impl->vehicle->getNumWheels(); ++i) {
    const Wheel& design = wheels[static_cast<std::size_t>(i)];
    const bool locked = handbrake && design.handbrake;
    impl->vehicle->applyEngineForce(design.drives && !locked ? pedals.engineForce : 0.0f, i);
    impl->vehicle->setBrake(
        locked ? std::max(pedals.brakeImpulse, handbrakeForce) : pedals.brakeImpulse, i);
    impl->vehicle->setSteeringValue(design.steers ? glm::radians(steer) : 0.0f, i);
  }
}

CarController::Pedals CarController::ReadPedals() const {
  if (!canControl) {
    return {.brakeImpulse = brakeForce};
  }
  const DrivingControls* input = controls.Get();
  const float gas = input ? input->throttle() : 0.0f;
  const float brakePedal = input ? input->brake() : 0.0f;
  // The pedal pressed harder says which way the player wants to go; the brake pedal reverses.
  const int wanted = gas > brakePedal ? 1 : (brakePedal > gas ? -1 : 0);
  Pedals pedals = PedalsFor(wanted, std::max(gas, brakePedal));
  if (input) {
    pedals.steering = input->steering();
    pedals.handbrake = input->handbrake();
  }
  return pedals;
}

CarController::Pedals CarController::PedalsFor(int wanted, float pedal) const {
  const float forwardKmh = ForwardKmh();
  const int moving =
      forwardKmh > kNearlyStoppedKmh ? 1 : (forwardKmh < -kNearlyStoppedKmh ? -1 : 0);
  if (wanted != 0 && moving != 0 && moving != wanted) {  // the brakes work with the engine off
    return {.brakeImpulse = pedal * brakeForce};
  }
  if (wanted == 0 || !running) {
    // No drive: a standing bus is held, a rolling one slows down by itself.
    return {.brakeImpulse = moving == 0 ? brakeForce : coastBrake};
  }
  const float limit = wanted > 0 ? maxspeed : reverseSpeed;
  const float currentSpeed = speed();
  if (currentSpeed > limit) {  // downhill, or the limit was lowered: hold it with the brakes
    return {.brakeImpulse = Taper(currentSpeed - limit) * brakeForce};
  }
  return {.engineForce =
              static_cast<float>(wanted) * pedal * motorForce * Taper(limit - currentSpeed)};
}

float CarController::ForwardKmh() const {
  return glm::dot(impl->rigidbody->velocity(), transform().forward()) * kMetresPerSecondToKmh;
}

// The faster the bus goes the less its wheels may turn, so that a long bus stays drivable at
// speed.
float CarController::SteerLimit(float kmh) const {
  const float atSpeed = std::clamp(kmh / std::max(maxspeed, 1.0f), 0.0f, 1.0f);
  return maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * atSpeed;
}

// The wheels turn at a limited rate, so a tap on the stick does not jerk the bus sideways.
float CarController::SteerToward(float steering) {
  const float wanted = steering * SteerLimit(speed());
  const float step = steerSpeed * Time::deltaTime();
  steerAngle += std::clamp(wanted - steerAngle, -step, step);
  return steerAngle;
}

void CarController::UpdateEngineSound() {
  AudioSource* sound = engineSound.Get();
  if (!sound || !running) {
    return;
  }
  const float atSpeed = std::clamp(speed() / std::max(maxspeed, 1.0f), 0.0f, 1.0f);
  sound->SetVolume(minEngineVolume + (maxEngineVolume - minEngineVolume) * atSpeed);
  sound->pitch = minEnginePitch + (maxEnginePitch - minEnginePitch) * atSpeed;
}

}  // namespace platform
