/*
 * Stores only the pose local to the parent and derives world values by walking up the parent chain
 * on demand, so moving a parent needs no update of its children. World setters convert back to
 * local values through the parent, then call Touch, which takes a stamp from a counter shared by
 * all transforms. Stamps go up the chain when written, and changeStamp looks up the chain when
 * read.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/GameObject.h"

namespace platform {

Transform::~Transform() {
  // A subtree is freed in any order, so unlink from both sides without notifying anybody.
  DetachFromParent();
  // A child freed later would otherwise erase itself from the list of a parent that is gone.
  for (Transform* child : children) {
    child->parentTransform = nullptr;
  }
}

void Transform::SetLocalPosition(const glm::vec3& value) {
  localPos = value;
  Touch();
}

void Transform::SetLocalRotation(const glm::quat& value) {
  localRot = glm::normalize(value);
  Touch();
}

void Transform::SetLocalScale(const glm::vec3& value) {
  localScl = value;
  Touch();
}

glm::vec3 Transform::position() const {
  return parentTransform ? parentTransform->TransformPoint(localPos) : localPos;
}

glm::quat Transform::rotation() const {
  return parentTransform ? parentTransform->rotation() * localRot : localRot;
}

// Multiplies axis by axis and ignores rotation. Under a parent scaled (2, 1, 1), a child turned 90
// degrees about y reports 2 on x, though its x axis lies along the parent's unscaled z.
glm::vec3 Transform::lossyScale() const {
  return parentTransform ? parentTransform->lossyScale() * localScl : localScl;
}

void Transform::SetPosition(const glm::vec3& value) {
  localPos = parentTransform ? parentTransform->InverseTransformPoint(value) : value;
  Touch();
}

void Transform::SetRotation(const glm::quat& value) {
  const glm::quat world = glm::normalize(value);
  // World is parent times local, so the parent's inverse goes on the left.
  localRot = parentTransform ? glm::inverse(parentTransform->rotation()) * world : world;
  Touch();
}

void Transform::SetPositionAndRotation(const glm::vec3& worldPosition,
                                       const glm::quat& worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

glm::vec3 Transform::eulerAngles() const {
  return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
  SetRotation(glm::quat(glm::radians(degrees)));
}

glm::mat4 Transform::localToWorldMatrix() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPos) * glm::toMat4(localRot) *
                    glm::scale(glm::mat4(1.0f), localScl);
  return parentTransform ? parentTransform->localToWorldMatrix() * local : local;
}

// Scale, then rotation, then offset, as in localToWorldMatrix: with scale 2 and position (5, 0,
// 0), the point (1, 0, 0) lands on (7, 0, 0).
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  const glm::vec3 inParent = localPos + localRot * (localScl * local);
  return parentTransform ? parentTransform->TransformPoint(inParent) : inParent;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  // The recursion undoes the outermost ancestor first and this transform last. The division needs
  // nonzero scale on every axis.
  const glm::vec3 inParent =
      parentTransform ? parentTransform->InverseTransformPoint(world) : world;
  return (glm::inverse(localRot) * (inParent - localPos)) / localScl;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldTarget - position();
  // A target within a millionth of a unit gives no usable direction, so the rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) {
    return;
  }
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  assert(newParent != this && (!newParent || !newParent->IsChildOf(*this)) &&
         "Transform::SetParent would make a cycle");
  if (newParent == parentTransform) {
    return;
  }
  // Read before relinking, because these getters go through parentTransform.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  if (parentTransform) {
    // The old ancestors can only be stamped while the link stands; Touch below reaches the new
    // ones.
    parentTransform->MarkTreeChanged();
    std::erase(parentTransform->children, this);
  }
  parentTransform = newParent;
  if (newParent) {
    newParent->children.push_back(this);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 2 under a parent of scale 4 becomes 0.5.
    localScl = newParent ? worldScale / newParent->lossyScale() : worldScale;
  }
  Touch();
  owner->OnParentChanged();
}

void Transform::RequestDestroy() {
  Object::Destroy(owner);
}

void Transform::DetachFromParent() {
  if (parentTransform) {
    parentTransform->MarkTreeChanged();
    std::erase(parentTransform->children, this);
    parentTransform = nullptr;
  }
}

Transform& Transform::root() {
  Transform* top = this;
  while (top->parentTransform) {
    top = top->parentTransform;
  }
  return *top;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parentTransform) {
    if (t == &ancestor) {
      return true;
    }
  }
  return false;
}

// Costs one step per ancestor and visits no children; they notice the move through changeStamp.
void Transform::Touch() {
  ownStamp = ++stampCounter;
  for (Transform* t = this; t; t = t->parentTransform) {
    t->subtreeStamp = ownStamp;
  }
}

// Leaves ownStamp alone, so changeStamp does not report a move.
void Transform::MarkTreeChanged() {
  const std::uint64_t stamp = ++stampCounter;
  for (Transform* t = this; t; t = t->parentTransform) {
    t->subtreeStamp = stamp;
  }
}

// The shared counter only grows, so the largest stamp is the latest move: own 5 and parent 9 give
// 9.
std::uint64_t Transform::changeStamp() const {
  std::uint64_t stamp = ownStamp;
  for (const Transform* t = parentTransform; t; t = t->parentTransform) {
    stamp = std::max(stamp, t->ownStamp);
  }
  return stamp;
}

}  // namespace platform
