// Wide meshes are cut into chunks that each stay within a cell, without losing or repeating a
// triangle; a small mesh is one chunk in its own order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/MeshCache.h"
#include "town/PrimitiveMeshes.h"

namespace {

using platform::MeshCache;

TEST(MeshCacheChunkTest, AWideGroundIsCutIntoCellsAndKeepsEveryTriangle) {
  const platform::MeshPtr ground = busline::PrimitiveMeshes::Ground({{-10, -10, 150, 90}}, 0.0f);
  const platform::Bounds bounds = platform::Bounds::Of(ground->vertices);
  std::vector<MeshCache::Chunk> chunks;
  const std::vector<std::uint32_t> indices = MeshCache::Chunked(*ground, bounds, chunks);

  ASSERT_GT(chunks.size(), 4u);
  int covered = 0;
  for (const MeshCache::Chunk& chunk : chunks) {
    EXPECT_EQ(chunk.firstIndex, covered) << "chunks follow each other in the index buffer";
    EXPECT_EQ(chunk.indexCount % 3, 0);
    covered += chunk.indexCount;
    const glm::vec3 extent = chunk.bounds.max - chunk.bounds.min;
    // A tile's centre picks the cell, so a chunk reaches past the cell by at most a tile.
    EXPECT_LE(std::max(extent.x, extent.z), MeshCache::kChunkSize + 24.0f);
  }
  EXPECT_EQ(covered, static_cast<int>(ground->indices.size()));
  std::vector<std::uint32_t> before = ground->indices;
  std::vector<std::uint32_t> after = indices;
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(before, after);
}

TEST(MeshCacheChunkTest, ASmallMeshIsOneChunkInItsOwnOrder) {
  const platform::MeshPtr box = busline::PrimitiveMeshes::UnitBox();
  std::vector<MeshCache::Chunk> chunks;
  const std::vector<std::uint32_t> indices =
      MeshCache::Chunked(*box, platform::Bounds::Of(box->vertices), chunks);
  ASSERT_EQ(chunks.size(), 1u);
  EXPECT_EQ(chunks.front().indexCount, static_cast<int>(box->indices.size()));
  EXPECT_EQ(indices, box->indices);
}

}  // namespace
