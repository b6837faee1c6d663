#include "town/HorizonBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "town/StaticBatch.h"

namespace busline {

namespace {

// The meshes are made at a twelfth of their size, within one of the renderer's cells.
constexpr float kScale = 12.0f;
constexpr float kHillsBeyondCorner = 20.0f;  // metres past the town's farthest corner
constexpr float kHillDepth = 90.0f;          // from their foot to their crest, outwards
constexpr int kHillSegments = 72;
constexpr int kTowers = 26;
constexpr float kTowersBeyondHills = 40.0f;
const glm::vec4 kHills{0.36f, 0.47f, 0.36f, 1.0f};
const glm::vec4 kCity{0.55f, 0.60f, 0.68f, 1.0f};
const glm::vec3 kCityWindowsAtNight{0.20f, 0.17f, 0.10f};

// Rolling heights, the same every run: a few waves of different lengths round the ring.
float HillHeight(float angle) {
  return 16.0f + 8.0f * std::sin(3.0f * angle + 0.4f) + 5.0f * std::sin(7.0f * angle + 1.3f) +
         3.0f * std::sin(13.0f * angle + 2.1f);
}

glm::vec3 OnRing(float angle, float radius, float height) {
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

// Slopes facing the town, from the foot of the ring out to its crest.
platform::MeshPtr Hills(float radius) {
  auto mesh = std::make_shared<platform::Mesh>();
  for (int i = 0; i < kHillSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kHillSegments;
    const float b = glm::two_pi<float>() * static_cast<float>(i + 1) / kHillSegments;
    StaticBatch::AddQuad(*mesh, {OnRing(b, radius, -1.0f), OnRing(a, radius, -1.0f),
                                 OnRing(a, radius + kHillDepth, HillHeight(a)),
                                 OnRing(b, radius + kHillDepth, HillHeight(b))});
  }
  return mesh;
}

// Towers in two clusters beyond the hills, taller towards each cluster's middle.
platform::MeshPtr City(float radius) {
  auto mesh = std::make_shared<platform::Mesh>();
  for (int i = 0; i < kTowers; ++i) {
    const float cluster = i % 2 == 0 ? 0.6f : 3.6f;  // radians round the ring
    const float offset = (static_cast<float>(i / 2) - kTowers / 4.0f) * 0.045f;
    const float turn = static_cast<float>(i);
    const float height = 70.0f - 40.0f * std::abs(offset) / 0.3f + 12.0f * std::sin(turn * 1.7f);
    const float width = 18.0f + 6.0f * std::sin(turn * 2.9f);
    StaticBatch::AddBox(*mesh, OnRing(cluster + offset, radius, height / 2.0f),
                        {width, std::max(height, 20.0f), width});
  }
  return mesh;
}

void Place(platform::Scene& scene, platform::Transform& parent, const char* name,
           const platform::Mesh& mesh, glm::vec3 centre, glm::vec4 colour, glm::vec3 glow) {
  auto small = std::make_shared<platform::Mesh>(mesh);
  for (glm::vec3& vertex : small->vertices) {
    vertex /= kScale;
  }
  platform::GameObject* object = scene.CreateObject(name, &parent);
  object->transform().SetPosition(centre);
  object->transform().SetLocalScale(glm::vec3(kScale));
  object->AddComponent<platform::MeshFilter>()->mesh = small;
  auto* look = object->AddComponent<platform::MeshRenderer>();
  look->color = colour;
  look->emission = glow;
  look->castShadows = false;
}

}  // namespace

void HorizonBuilder::Build(platform::Scene& scene, platform::Transform& parent,
                           const TownLayout& town, bool night) {
  const TownLayout::Grid& grid = town.grid;
  const glm::vec3 centre{grid.extentX() / 2.0f, 0.0f, grid.extentZ() / 2.0f};
  const float corner = glm::length(glm::vec2(grid.extentX(), grid.extentZ()) / 2.0f) + grid.border;
  const float radius = corner + kHillsBeyondCorner;
  Place(scene, parent, "Hills", *Hills(radius), centre, kHills, glm::vec3(0.0f));
  Place(scene, parent, "Skyline", *City(radius + kHillDepth + kTowersBeyondHills), centre, kCity,
        night ? kCityWindowsAtNight : glm::vec3(0.0f));
}

}  // namespace busline
