// Conversions between the engine's glm types and Bullet's (platform-internal: includes Bullet).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

inline btVector3 ToBullet(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace platform
