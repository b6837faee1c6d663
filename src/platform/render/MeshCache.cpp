/*
 * Turns meshes into GL buffers on first use and hands out the same buffers until the mesh dies.
 * Get looks a mesh up by address and calls Upload on a miss; Upload fills in normals, packs the
 * vertices, and lets Chunked reorder the indices into runs that can be culled apart. Entries hold
 * their mesh weakly, so the cache does not keep it alive, and Collect has to be called for the
 * buffers of dead meshes to go. GpuMesh has no destructor, so each path that drops an entry calls
 * Free first.
 */
#include "platform/render/MeshCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Interleaved in the vertex buffer, 12 + 12 + 4 + 4 = 32 bytes each; Upload describes this layout
// to GL with offsetof, so a new field needs an attribute there as well.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  std::array<std::uint8_t, 4> color;
  std::array<std::uint8_t, 4> emission;  // rgb
};

std::array<std::uint8_t, 4> Bytes(const glm::vec4& color) {
  // Clamped before the cast, as a float outside a byte's range has no defined conversion. 0.2
  // becomes 51, and a colour or emission above 1 is cut to 255.
  const glm::vec4 scaled = glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f);
  return {static_cast<std::uint8_t>(scaled.r), static_cast<std::uint8_t>(scaled.g),
          static_cast<std::uint8_t>(scaled.b), static_cast<std::uint8_t>(scaled.a)};
}

// Generated meshes may leave normals out: each vertex gets the mean of its triangles' normals.
std::vector<glm::vec3> NormalsOf(const Mesh& mesh) {
  if (mesh.normals.size() == mesh.vertices.size()) {
    return mesh.normals;
  }
  std::vector<glm::vec3> normals(mesh.vertices.size(), glm::vec3(0.0f));
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3& a = mesh.vertices[mesh.indices[i]];
    // Left at its full length, twice the triangle's area, so large triangles weigh more in the
    // mean.
    const glm::vec3 face =
        glm::cross(mesh.vertices[mesh.indices[i + 1]] - a, mesh.vertices[mesh.indices[i + 2]] - a);
    for (std::size_t k = 0; k < 3; ++k) {
      normals[mesh.indices[i + k]] += face;
    }
  }
  for (glm::vec3& normal : normals) {
    const float length = glm::length(normal);
    // A vertex of no triangle, or of degenerate ones only, has no sum to normalise and points up.
    normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
  }
  return normals;
}

}  // namespace

MeshCache::~MeshCache() {
  for (const auto& [key, entry] : entries) {
    Free(entry.gpu);
  }
}

const MeshCache::GpuMesh& MeshCache::Get(const MeshPtr& mesh) {
  auto found = entries.find(mesh.get());
  // The address alone is not enough: lock() gives null once the old mesh is gone, even if a new
  // one now sits at its address.
  if (found != entries.end() && found->second.source.lock() == mesh) {
    return found->second.gpu;
  }
  // Here the entry belongs to a dead mesh, so its buffers go before the new one takes the key.
  if (found != entries.end()) {
    Free(found->second.gpu);
    entries.erase(found);
  }
  // The reference outlives a rehash of the map, but not the erasure of its entry. A mesh changed
  // in place after this keeps its old buffers.
  return entries.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first->second.gpu;
}

void MeshCache::Collect() {
  std::erase_if(entries, [](const auto& item) {
    if (!item.second.source.expired()) {
      return false;
    }
    Free(item.second.gpu);
    return true;
  });
}

MeshCache::GpuMesh MeshCache::Upload(const Mesh& mesh) {
  const std::vector<glm::vec3> normals = NormalsOf(mesh);
  std::vector<Vertex> vertices;
  vertices.reserve(mesh.vertices.size());
  // Colours and emissions count only with one per vertex; otherwise the mesh is white and does not
  // glow.
  const bool colored = mesh.colors.size() == mesh.vertices.size();
  const bool glowing = mesh.emissions.size() == mesh.vertices.size();
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    vertices.push_back({mesh.vertices[i], normals[i],
                        colored ? Bytes(mesh.colors[i]) : Bytes(glm::vec4(1.0f)),
                        Bytes(glm::vec4(glowing ? mesh.emissions[i] : glm::vec3(0.0f), 0.0f))});
  }
  GpuMesh gpu;
  gpu.indexCount = static_cast<int>(mesh.indices.size());
  gpu.bounds = Bounds::Of(mesh.vertices);
  const std::vector<std::uint32_t> indices = Chunked(mesh, gpu.bounds, gpu.chunks);
  glGenVertexArrays(1, &gpu.vertexArray);
  // Bound before the buffers, because the index buffer binding and the attribute pointers below
  // are recorded in the vertex array.
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
               vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kColorAttribute);
  // GL_TRUE maps the bytes 0 to 255 back to 0 to 1 in the shader.
  glVertexAttribPointer(kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(kEmissionAttribute);
  glVertexAttribPointer(kEmissionAttribute, 3, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, emission)));
  // Unbound so that a later index buffer binding does not replace this mesh's own.
  glBindVertexArray(0);
  return gpu;
}

std::vector<std::uint32_t> MeshCache::Chunked(const Mesh& mesh, const Bounds& bounds,
                                              std::vector<Chunk>& chunks) {
  const glm::vec3 extent = bounds.max - bounds.min;
  // Height does not count, and a narrow mesh stays whole even where it straddles a cell border.
  if (std::max(extent.x, extent.z) <= kChunkSize) {
    chunks.push_back({0, static_cast<int>(mesh.indices.size()), bounds});
    return mesh.indices;
  }
  using Cell = std::pair<int, int>;
  // An ordered map, so the chunks come out by x and then z, the same on each run.
  std::map<Cell, std::vector<std::uint32_t>> cells;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec3 centre = (mesh.vertices[mesh.indices[i]] + mesh.vertices[mesh.indices[i + 1]] +
                              mesh.vertices[mesh.indices[i + 2]]) /
                             3.0f;
    // floor rather than a bare cast, which rounds towards zero: x = -5 belongs to cell -1, not to
    // cell 0 with x = 5.
    const Cell cell{static_cast<int>(std::floor(centre.x / kChunkSize)),
                    static_cast<int>(std::floor(centre.z / kChunkSize))};
    std::vector<std::uint32_t>& into = cells[cell];
    into.insert(into.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
  }
  std::vector<std::uint32_t> ordered;
  ordered.reserve(mesh.indices.size());
  for (const auto& [cell, indices] : cells) {
    // Bounds come from the real corners and not from the cell, since a triangle sorted by its
    // centre can stick out of it.
    std::vector<glm::vec3> corners;
    corners.reserve(indices.size());
    for (const std::uint32_t index : indices) {
      corners.push_back(mesh.vertices[index]);
    }
    // The chunk starts where the list ends so far: cells of 6 and 9 indices start at 0 and 6. The
    // indices still refer to the whole vertex buffer.
    chunks.push_back(
        {static_cast<int>(ordered.size()), static_cast<int>(indices.size()), Bounds::Of(corners)});
    ordered.insert(ordered.end(), indices.begin(), indices.end());
  }
  return ordered;
}

void MeshCache::Free(const GpuMesh& gpu) {
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  glDeleteVertexArrays(1, &gpu.vertexArray);
}

}  // namespace platform
