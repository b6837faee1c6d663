// The meshes of the scene uploaded to the GPU once each, and freed once nothing holds them.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/core/Mesh.h"
#include "platform/render/Bounds.h"

namespace platform {

class MeshCache {
 public:
  struct GpuMesh {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    int indexCount = 0;
    Bounds bounds;  // of the vertices, in the mesh's own space
  };

  // Needs the GL context current from construction to destruction.
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Uploads `mesh` the first time it is asked for.
  const GpuMesh& Get(const MeshPtr& mesh);
  // Frees the meshes no one holds any more.
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<const Mesh> source;  // a new mesh at a freed one's address is not mistaken
    GpuMesh gpu;
  };

  static GpuMesh Upload(const Mesh& mesh);
  static void Free(const GpuMesh& gpu);

  std::unordered_map<const Mesh*, Entry> entries;
};

}  // namespace platform
