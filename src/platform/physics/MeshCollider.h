// A static triangle-mesh collider for roads and ground: wheel rays get exact contacts from a
// triangle mesh, where a huge box makes them jitter. It cannot belong to a Rigidbody.
#pragma once

#include "platform/core/Mesh.h"
#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  // Without one, the mesh of the object's MeshFilter is used.
  MeshPtr sharedMesh;

 protected:
  ShapeKey Key() const override;
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
  bool staticOnly() const override { return true; }

 private:
  MeshPtr EffectiveMesh() const;
};

}  // namespace platform
