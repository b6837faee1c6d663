/*
 * Moves a kinematic character by querying the Bullet world directly, since contacts do not push a
 * kinematic body back. Each physics step turns the stick into a level velocity, sweeps the capsule
 * along it and past walls, then casts a ray down from the place reached to set the height. That
 * order matters: the ground must be sought under the new position, not the old one. The fall speed
 * carries over between steps until ground is found. The speed given to the animator comes from the
 * distance covered, so walking straight into a wall shows as standing.
 */
#include "platform/character/ThirdPersonUserControl.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include <btBulletDynamicsCommon.h>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletAccess.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderFilter.h"
#include "platform/physics/bullet/ColliderRayCallback.h"

namespace platform {

namespace {

constexpr float kSkin = 0.01f;  // kept between the capsule and a wall, against float creep
constexpr int kSlides = 3;      // a corner takes two
// As the y of a unit normal, this takes slopes up to about 45.6 degrees from level as ground.
constexpr float kWalkableNormalY = 0.7f;
// Lengths below this count as zero, which keeps the divisions and normalizations here away from a
// zero length.
constexpr float kNoMotion = 1e-5f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Walls in the way of a sweep: not the character itself, not triggers, not ground it could walk
// on, and not a surface it is moving away from (it may start touching one).
class WallSweep final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  WallSweep(const btVector3& from, const btVector3& to, const btCollisionObject& self,
            std::uint32_t layers)
      : ClosestConvexResultCallback(from, to), filter{layers, false, &self}, motion(to - from) {}

  // Replaces the base class's test of collision groups, so the filter alone decides what can be
  // hit.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.AcceptsObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Motion parallel to a surface gives 0 and is let through too, so a wall being slid along does
    // not block the next sweep. An ignored hit never reaches the base class and leaves its closest
    // hit as it was.
    if (normal.dot(motion) >= 0.0f || normal.y() > kWalkableNormalY) {
      return 1.0f;
    }
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

 private:
  ColliderFilter filter;
  btVector3 motion;
};

// The part of the character's capsule above the step height: what a wall can stop.
struct SweptCapsule {
  btCapsuleShape shape;
  glm::vec3 offset;  // from the feet to the capsule's centre
};

// A capsule 1.8 high with radius 0.3, centred at 0.9, and a step of 0.3 give bottom 0.3, top 1.8,
// cylinder 0.9 and a centre 1.05 above the feet. When little height is left above the step, the
// radius shrinks to fit, but never below kSkin. Bullet's capsule height excludes the two round
// ends, hence the subtraction of both radii.
SweptCapsule ShapeAboveStep(const CapsuleCollider& capsule, float stepHeight) {
  const float bottom = capsule.center.y - capsule.height * 0.5f + stepHeight;
  const float top = capsule.center.y + capsule.height * 0.5f;
  const float radius = std::max(std::min(capsule.radius, (top - bottom) * 0.5f), kSkin);
  const float cylinder = std::max(top - bottom - 2.0f * radius, 0.0f);
  return {btCapsuleShape(radius, cylinder),
          glm::vec3(capsule.center.x, (top + bottom) * 0.5f, capsule.center.z)};
}

// Moves the feet by `motion`, sliding along the walls met on the way.
glm::vec3 Slide(btCollisionWorld& world, const btCollisionObject& self, std::uint32_t layers,
                SweptCapsule& capsule, glm::vec3 feet, glm::vec3 motion) {
  const btQuaternion upright = btQuaternion::getIdentity();
  // Each pass spends part of the motion and bends the rest along the wall hit; what is left after
  // the last pass is dropped.
  for (int i = 0; i < kSlides && glm::length(motion) > kNoMotion; ++i) {
    const btVector3 from = ToBullet(feet + capsule.offset);
    const btVector3 to = ToBullet(feet + capsule.offset + motion);
    WallSweep sweep(from, to, self, layers);
    world.convexSweepTest(&capsule.shape, btTransform(upright, from), btTransform(upright, to),
                          sweep);
    if (!sweep.hasHit()) {
      return feet + motion;
    }
    // With 0.05 m to go and a hit at fraction 0.6, the feet move 0.03 - 0.01 = 0.02 m and 0.03 m
    // remains. A wall closer than the skin allows no travel, never a step backwards.
    const float length = glm::length(motion);
    const glm::vec3 travelled =
        motion * (std::max(sweep.m_closestHitFraction * length - kSkin, 0.0f) / length);
    feet += travelled;
    motion -= travelled;
    glm::vec3 normal = ToGlm(sweep.m_hitNormalWorld);
    // A leaning wall must not lift or sink the feet: height is left to KeepOnGround.
    normal.y = 0.0f;
    if (glm::length(normal) > kNoMotion) {
      normal = glm::normalize(normal);
      // Removes only the part heading into the wall, so the rest carries on along it.
      motion -= normal * glm::dot(motion, normal);
    }
  }
  return feet;
}

// Puts the feet onto the ground below, up or down by at most the step height; with no ground
// there the character falls.
glm::vec3 KeepOnGround(btCollisionWorld& world, const btCollisionObject& self, std::uint32_t layers,
                       glm::vec3 feet, float stepHeight, float& fallSpeed, float dt) {
  // The reach grows with the fall, so a fast one cannot skip past the ground: at 6 m/s, a 0.02 s
  // step and a step height of 0.3, the ray ends 0.42 m below the feet.
  const float drop = stepHeight + fallSpeed * dt;
  const btVector3 from = ToBullet(feet + kUp * stepHeight);
  const btVector3 to = ToBullet(feet - kUp * drop);
  ColliderRayCallback ground(from, to, ColliderFilter{layers, false, &self});
  world.rayTest(from, to, ground);
  if (ground.collider) {
    fallSpeed = 0.0f;
    feet.y = ground.hitPoint.y();
    return feet;
  }
  // Only the strength of gravity counts here; the fall is along y whatever its direction.
  fallSpeed += glm::length(PhysicsWorld::Current().gravity) * dt;
  feet.y -= fallSpeed * dt;
  return feet;
}

}  // namespace

void ThirdPersonUserControl::OnDisable() {
  // Enabled again, the character starts from rest instead of resuming an old fall, and its
  // animation does not go on walking meanwhile.
  currentSpeed = 0.0f;
  fallSpeed = 0.0f;
  SetAnimatorSpeed(0.0f);
}

void ThirdPersonUserControl::FixedUpdate() {
  Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  const CapsuleCollider* capsule = gameObject().GetComponent<CapsuleCollider>();
  assert(body && capsule &&
         "ThirdPersonUserControl: give the character a kinematic Rigidbody and a CapsuleCollider");
  assert(body->isKinematic && "ThirdPersonUserControl: make the character's Rigidbody kinematic");
  const btRigidBody* self = BulletBody(*body);
  if (!self) {
    return;
  }
  PhysicsWorld& physics = PhysicsWorld::Current();
  physics.SyncTransforms();  // walls placed since the last step stop the character already
  btDiscreteDynamicsWorld& world = BulletWorld(physics);
  const float dt = Time::deltaTime();
  const glm::vec3 velocity = WantedVelocity();
  const glm::vec3 feet = transform().position();
  SweptCapsule swept = ShapeAboveStep(*capsule, stepHeight);
  glm::vec3 reached = Slide(world, *self, solidLayers, swept, feet, velocity * dt);
  reached = KeepOnGround(world, *self, solidLayers, reached, stepHeight, fallSpeed, dt);
  const glm::vec3 along = reached - feet;
  // Height changes are left out, so steps and falls do not count as walking: 0.03 m in 0.02 s is
  // 1.5 m/s.
  currentSpeed = dt > 0.0f ? glm::length(glm::vec3(along.x, 0.0f, along.z)) / dt : 0.0f;
  body->MovePosition(reached);
  // With the stick at rest there is no direction to face, so the character keeps its heading.
  if (glm::length(velocity) > kNoMotion) {
    body->MoveRotation(TurnToward(velocity));
  }
  SetAnimatorSpeed(currentSpeed);
}

glm::vec3 ThirdPersonUserControl::WantedVelocity() const {
  const WalkControls* input = controls.Get();
  if (!input) {
    return glm::vec3(0.0f);
  }
  glm::vec2 stick = input->move();
  if (glm::length(stick) > 1.0f) {  // a diagonal is no faster than straight ahead
    stick = glm::normalize(stick);
  }
  glm::vec3 forward(0.0f, 0.0f, 1.0f);
  if (const Transform* camera = view.Get()) {
    // Looking steeply down, the camera's up vector still says where "ahead" is.
    const glm::vec3 facing = camera->forward() + camera->up();
    if (glm::length(glm::vec2(facing.x, facing.z)) > kNoMotion) {
      forward = glm::normalize(glm::vec3(facing.x, 0.0f, facing.z));
    }
  }
  // A quarter turn of forward about the vertical: ahead along +z gives right along +x.
  const glm::vec3 right(forward.z, 0.0f, -forward.x);
  const float pace = input->run() ? runSpeed : walkSpeed;
  return (right * stick.x + forward * stick.y) * pace;
}

glm::quat ThirdPersonUserControl::TurnToward(const glm::vec3& velocity) const {
  const glm::vec3 facing = transform().forward();
  const float current = std::atan2(facing.x, facing.z);
  const float wanted = std::atan2(velocity.x, velocity.z);
  // Takes the short way round: from 170 to -170 degrees the difference of -340 becomes a turn of
  // 20. At 540 degrees per second a 0.02 s step then covers 10.8 of them.
  float delta = std::remainder(wanted - current, glm::two_pi<float>());
  const float step = glm::radians(turnSpeed) * Time::deltaTime();
  delta = std::clamp(delta, -step, step);
  // Built from the heading alone, so any pitch or roll is dropped and the character stays upright.
  return glm::angleAxis(current + delta, kUp);
}

void ThirdPersonUserControl::SetAnimatorSpeed(float value) const {
  if (Animator* animator = gameObject().GetComponent<Animator>()) {
    animator->SetFloat("Speed", value);
  }
}

}  // namespace platform
