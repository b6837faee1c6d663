// Position, rotation and scale of a game object, local to its parent, and the hierarchy itself.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"

namespace platform {

class Transform final : public Object {
 public:
  explicit Transform(GameObject& gameObjectOwner) : owner(&gameObjectOwner) {}
  ~Transform() override;

  GameObject& gameObject() const { return *owner; }

  glm::vec3 localPosition() const { return localPos; }
  glm::quat localRotation() const { return localRot; }
  glm::vec3 localScale() const { return localScl; }
  void SetLocalPosition(const glm::vec3& value);
  void SetLocalRotation(const glm::quat& value);
  void SetLocalScale(const glm::vec3& value);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& value);
  void SetRotation(const glm::quat& value);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 eulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

  void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  Transform* parent() const { return parentTransform; }
  // Moves this transform under `newParent` (nullptr: to the scene root). With
  // `worldPositionStays` the world pose is kept and the local pose recomputed.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children.size()); }
  Transform* GetChild(int index) const { return children.at(index); }
  const std::vector<Transform*>& Children() const { return children; }
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;

  // Grows whenever this transform or one of its ancestors was moved by code, so a physics body
  // can tell a teleport from its own motion.
  std::uint64_t changeStamp() const;
  // Grows whenever this transform or one below it was moved, reparented, shown or hidden, or
  // marked changed: a tree laid out from its poses (a UI canvas) is current while it stands.
  std::uint64_t treeStamp() const { return subtreeStamp; }
  // Tells those who watch the subtree above (treeStamp) that something of this object they read
  // changed, without counting as a move.
  void MarkTreeChanged();

 protected:
  // A transform goes with its game object: destroying it destroys the object.
  void RequestDestroy() override;

 private:
  friend class Engine;

  void Touch();
  // Unlinks from the parent without recomputing poses or telling the game object (destruction).
  void DetachFromParent();

  GameObject* owner;
  Transform* parentTransform = nullptr;
  std::vector<Transform*> children;
  glm::vec3 localPos{0.0f};
  glm::quat localRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScl{1.0f};
  std::uint64_t ownStamp = 0;
  std::uint64_t subtreeStamp = 0;
  static inline std::uint64_t stampCounter = 0;
};

}  // namespace platform
