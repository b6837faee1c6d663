// Drives a bus on Bullet's raycast vehicle: engine, brakes, steering, wheels and the engine sound.
// It sits on the bus's root object beside its Rigidbody; the root's origin is on the ground
// between the wheels, so placing the bus onto a pose on the road stands it there.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/DrivingControls.h"

namespace platform {

class CarController : public Component {
 public:
  struct Wheel {
    glm::vec3 position{0.0f};  // local to the bus root: the hub as the bus stands on level road
    bool steers = false;
    bool drives = false;
    bool handbrake = false;  // locked by the handbrake
  };

  // What a wheel does now, for the wheel models and for tests.
  struct WheelState {
    bool inContact = false;
    float suspensionLength = 0.0f;               // from the mount down to the hub
    glm::vec3 position{0.0f};                    // world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world, with steering and spin
  };

  CarController();
  ~CarController() override;

  // Tuning, set by the designer before the bus is activated. The defaults are a 12 m, 10 t city
  // bus on a Rigidbody of mass 10000.
  std::vector<Wheel> wheels = DefaultBusWheels();
  float wheelRadius = 0.5f;
  float suspensionRestLength = 0.35f;
  float suspensionStiffness = 30.0f;   // per kg of bus
  float suspensionCompression = 3.3f;  // damping while compressing, per kg
  float suspensionRelaxation = 5.5f;   // damping while extending, per kg
  float maxSuspensionForce = 1.0e6f;   // newtons per wheel
  float frictionSlip = 1.5f;           // tyre grip
  float rollInfluence = 0.1f;          // below 1 keeps cornering forces from rolling the bus
  float motorForce = 8000.0f;          // newtons per driven wheel at full throttle
  float brakeForce = 170.0f;           // impulse per wheel per physics step at full brake
  float handbrakeForce = 400.0f;       // the same, on the handbrake's wheels
  float coastBrake = 8.0f;             // rolling resistance while no pedal is pressed
  float maxSteerAngle = 35.0f;         // degrees, standing
  float highSpeedSteerAngle = 8.0f;    // degrees, at maxspeed
  float steerSpeed = 120.0f;           // degrees per second the wheels turn
  float maxspeed = 60.0f;              // km/h forward
  float reverseSpeed = 15.0f;          // km/h backward
  float minEnginePitch = 0.8f;         // engine-sound pitch at idle
  float maxEnginePitch = 1.6f;         // and at maxspeed

  // The game's side of the kit.
  bool canControl = true;  // off: inputs are ignored and the brakes hold the bus
  float minEngineVolume = 0.3f;
  float maxEngineVolume = 0.35f;
  Ref<AudioSource> engineSound;   // optional; weak, a scene object of the bus
  Ref<DrivingControls> controls;  // weak, a scene object of the bus

  void StartEngine();
  void KillEngine();
  bool engineRunning() const { return running; }
  float speed() const;    // km/h, never negative
  int direction() const;  // 1 forward, -1 reverse, 0 standing

  // Degrees the front wheels may turn at `kmh`: maxSteerAngle standing, highSpeedSteerAngle at
  // maxspeed and above.
  float SteerLimit(float kmh) const;

  int wheelCount() const { return static_cast<int>(wheels.size()); }
  WheelState wheel(int index) const;

  static std::vector<Wheel> DefaultBusWheels();

 protected:
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  struct Impl;
  // What the bus does in one physics step.
  struct Pedals {
    float engineForce = 0.0f;   // newtons on each driven wheel, negative backward
    float brakeImpulse = 0.0f;  // on every wheel
    float steering = 0.0f;      // -1 .. 1
    bool handbrake = false;
  };

  bool BuildVehicle();
  void AddWheels();
  glm::vec3 MountPoint(const Wheel& design) const;
  float StaticSag() const;
  void ApplyTuning();
  void Settle();
  void Drive();
  Pedals ReadPedals() const;
  Pedals PedalsFor(int wanted, float pedal) const;
  float ForwardKmh() const;
  float SteerToward(float steering);
  void UpdateEngineSound();

  std::unique_ptr<Impl> impl;
  bool running = false;
  float steerAngle = 0.0f;  // degrees, eased toward the wheel's command
};

}  // namespace platform
