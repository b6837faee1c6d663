// The renderer draws front faces only, so every mesh a scene draws must face outwards: a triangle
// wound against its normals, or an object mirrored by a negative scale, would leave a hole.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/SceneTable.h"

namespace busline::scenetest {
namespace {

class DrawnMeshesTest : public DrivingSceneFixture {};

// Triangles of `mesh` whose corners turn against their normals; those without area show nothing
// either way.
int TrianglesFacingInwards(const platform::Mesh& mesh) {
  int inwards = 0;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 a = mesh.vertices[mesh.indices[i]];
    const glm::vec3 b = mesh.vertices[mesh.indices[i + 1]];
    const glm::vec3 c = mesh.vertices[mesh.indices[i + 2]];
    const glm::vec3 normals = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                              mesh.normals[mesh.indices[i + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) > 1e-7f && glm::dot(face, normals) <= 0.0f) {
      ++inwards;
    }
  }
  return inwards;
}

// "path: what is wrong" for each drawn mesh below `object` that would show a hole.
void CollectFaults(platform::GameObject& object, const std::string& path,
                   std::vector<std::string>& faults) {
  const std::string here = path + "/" + object.name;
  const auto* filter = object.GetComponent<platform::MeshFilter>();
  if (filter && filter->mesh && object.GetComponent<platform::MeshRenderer>()) {
    const glm::vec3 scale = object.transform().lossyScale();
    if (scale.x * scale.y * scale.z < 0.0f) {
      faults.push_back(here + ": mirrored");
    }
    if (filter->mesh->normals.size() != filter->mesh->vertices.size()) {
      faults.push_back(here + ": no normal per vertex");
    } else if (const int inwards = TrianglesFacingInwards(*filter->mesh); inwards > 0) {
      faults.push_back(here + ": " + std::to_string(inwards) + " triangles facing inwards");
    }
  }
  for (platform::Transform* child : object.transform().Children()) {
    CollectFaults(child->gameObject(), here, faults);
  }
}

TEST_F(DrawnMeshesTest, EverySceneDrawsOnlyMeshesThatFaceOutwards) {
  for (const SceneEntry& entry : SceneTable::All()) {
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    EnterAny(name);
    RunUntil([] { return false; }, 1.0f);
    std::vector<std::string> faults;
    for (platform::GameObject* root :
         platform::SceneManager::GetActiveScene().GetRootGameObjects()) {
      CollectFaults(*root, "", faults);
    }
    EXPECT_THAT(faults, testing::IsEmpty());
  }
}

}  // namespace
}  // namespace busline::scenetest
