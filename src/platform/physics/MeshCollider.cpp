#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/physics/bullet/BulletMath.h"

namespace platform {

namespace {

// The triangles a Bullet mesh reads; a base of the shape so that it is built before it.
struct TriangleStorage {
  TriangleStorage(std::vector<btScalar> vertexData, std::vector<int> indexData)
      : vertices(std::move(vertexData)),
        indices(std::move(indexData)),
        array(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
              static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(btScalar)) {}

  std::vector<btScalar> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
};

// With the edges between its triangles known, so that a body sliding across a shared edge is not
// knocked aside by it (the physics world smooths such contacts).
class TriangleMeshShape final : private TriangleStorage, public btBvhTriangleMeshShape {
 public:
  TriangleMeshShape(std::vector<btScalar> vertexData, std::vector<int> indexData)
      : TriangleStorage(std::move(vertexData), std::move(indexData)),
        btBvhTriangleMeshShape(&array, true) {
    btGenerateInternalEdgeInfo(this, &edges);
  }

 private:
  btTriangleInfoMap edges;
};

}  // namespace

MeshPtr MeshCollider::EffectiveMesh() const {
  if (sharedMesh) {
    return sharedMesh;
  }
  const auto* filter = gameObject().GetComponent<MeshFilter>();
  return filter ? filter->mesh : nullptr;
}

Collider::ShapeKey MeshCollider::Key() const {
  return {glm::vec4(0.0f), EffectiveMesh().get()};
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale) const {
  const MeshPtr mesh = EffectiveMesh();
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::size_t dropped = 0;
  if (mesh) {
    for (const glm::vec3& vertex : mesh->vertices) {
      const glm::vec3 scaled = vertex * scale;
      vertices.insert(vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    // Bullet reads whatever an index names: a triangle naming a missing vertex is left out.
    for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
      const std::uint32_t* corner = &mesh->indices[i];
      if (std::max({corner[0], corner[1], corner[2]}) >= mesh->vertices.size()) {
        ++dropped;
        continue;
      }
      indices.insert(indices.end(), {static_cast<int>(corner[0]), static_cast<int>(corner[1]),
                                     static_cast<int>(corner[2])});
    }
  }
  if (dropped > 0) {
    spdlog::warn("MeshCollider on \"{}\": {} triangles name vertices the mesh lacks; left out",
                 gameObject().name, dropped);
  }
  if (indices.empty()) {
    spdlog::warn("MeshCollider on \"{}\" has no triangles; it collides with nothing",
                 gameObject().name);
    return std::make_unique<btCompoundShape>();
  }
  return std::make_unique<TriangleMeshShape>(std::move(vertices), std::move(indices));
}

}  // namespace platform
