// The meshes of the scene uploaded to the GPU once each, and freed once nothing holds them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Mesh.h"
#include "platform/render/Bounds.h"

namespace platform {

class MeshCache {
 public:
  // A run of the index buffer whose triangles lie close together, drawn (lit and culled) as one.
  struct Chunk {
    int firstIndex = 0;
    int indexCount = 0;
    Bounds bounds;  // of its vertices, in the mesh's own space
  };

  // The vertex inputs every mesh program reads: position 0, normal 1, colour 2, emission 9
  // (those between are the renderer's per-instance inputs).
  static constexpr unsigned int kColorAttribute = 2;
  static constexpr unsigned int kEmissionAttribute = 9;

  // Side of the cells a wide mesh (the ground, the roads) is cut into by its triangles' centres.
  static constexpr float kChunkSize = 32.0f;

  struct GpuMesh {
    unsigned int vertexArray = 0;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    int indexCount = 0;
    Bounds bounds;              // of the vertices, in the mesh's own space
    std::vector<Chunk> chunks;  // one for a mesh that fits a cell
  };

  // Needs the GL context current from construction to destruction.
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The indices of `mesh` ordered cell by cell, and the chunk of each cell (`bounds` are the
  // mesh's): a mesh that fits one cell keeps its order as a single chunk.
  static std::vector<std::uint32_t> Chunked(const Mesh& mesh, const Bounds& bounds,
                                            std::vector<Chunk>& chunks);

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
