#include "town/HorizonBuilder.h"

#include <algorithm>
#include <array>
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
// Near enough for the fog to leave them readable from the town, and tall enough to stand clear of
// the wall's top.
constexpr float kHillsBeyondWall = 40.0f;  // metres past the town's wall, all round
constexpr float kHillDepth = 90.0f;        // from their foot to their crest, outwards
constexpr int kHillSegments = 96;
// The slope's profile out from the foot: (share of the depth, share of the height), steep at
// first and rounding over to the crest.
constexpr std::array<glm::vec2, 4> kHillProfile{
    {{0.0f, 0.0f}, {0.3f, 0.5f}, {0.65f, 0.88f}, {1.0f, 1.0f}}};
// The grass darker at the foot than on the crest, so the slopes read as slopes.
constexpr float kFootShade = 0.62f;
constexpr int kTowers = 26;
constexpr float kTowersBeyondHills = 40.0f;
const glm::vec4 kHills{0.40f, 0.56f, 0.34f, 1.0f};
const glm::vec4 kCity{0.55f, 0.60f, 0.68f, 1.0f};
const glm::vec3 kCityWindowsAtNight{0.20f, 0.17f, 0.10f};
// By night the dense dark fog would swallow the slopes into the sky: a pale moonlit sheen keeps
// them lighter than the sky behind their crest.
const glm::vec3 kHillsMoonlit{0.12f, 0.15f, 0.22f};

// Rolling heights, the same every run: a few waves of different lengths round the ring.
float HillHeight(float angle) {
  return 17.0f + 7.0f * std::sin(3.0f * angle + 0.4f) + 4.0f * std::sin(7.0f * angle + 1.3f) +
         2.0f * std::sin(13.0f * angle + 2.1f);
}

glm::vec3 OnRing(float angle, float radius, float height) {
  return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

// The same distance beyond a town of `half` its sides in every direction: round the town's
// rectangle, not a circle, so that the hills are as near from every side.
float Beyond(float angle, glm::vec2 half, float distance) {
  const float c = std::abs(std::cos(angle));
  const float s = std::abs(std::sin(angle));
  return std::min(c > 0.0f ? half.x / c : 1e9f, s > 0.0f ? half.y / s : 1e9f) + distance;
}

// A point of the slope at `angle` round the ring, `step` of kHillProfile out from its foot.
glm::vec3 OnSlope(float angle, glm::vec2 half, std::size_t step) {
  const glm::vec2 profile = kHillProfile[step];
  return OnRing(angle, Beyond(angle, half, kHillsBeyondWall) + profile.x * kHillDepth,
                profile.y * HillHeight(angle) - 1.0f);
}

// Slopes facing the town, from the foot of the ring out to its crest, shaded from foot to crest.
// Each quad is wound to face the town: the renderer culls back faces, and slopes turned away
// were seen only as slivers along their edges.
platform::MeshPtr Hills(glm::vec2 half) {
  auto mesh = std::make_shared<platform::Mesh>();
  for (int i = 0; i < kHillSegments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kHillSegments;
    const float b = glm::two_pi<float>() * static_cast<float>(i + 1) / kHillSegments;
    for (std::size_t step = 0; step + 1 < kHillProfile.size(); ++step) {
      StaticBatch::AddQuad(*mesh, {OnSlope(a, half, step), OnSlope(b, half, step),
                                   OnSlope(b, half, step + 1), OnSlope(a, half, step + 1)});
      for (const std::size_t row : {step, step, step + 1, step + 1}) {
        const float shade = glm::mix(kFootShade, 1.0f, kHillProfile[row].y);
        mesh->colors.emplace_back(shade, shade, shade, 1.0f);
      }
    }
  }
  return mesh;
}

// Towers in two clusters beyond the hills, taller towards each cluster's middle.
platform::MeshPtr City(glm::vec2 half) {
  auto mesh = std::make_shared<platform::Mesh>();
  for (int i = 0; i < kTowers; ++i) {
    const float cluster = i % 2 == 0 ? 0.6f : 3.6f;  // radians round the ring
    const float offset = (static_cast<float>(i / 2) - kTowers / 4.0f) * 0.045f;
    const float turn = static_cast<float>(i);
    const float height = 70.0f - 40.0f * std::abs(offset) / 0.3f + 12.0f * std::sin(turn * 1.7f);
    const float width = 18.0f + 6.0f * std::sin(turn * 2.9f);
    const float angle = cluster + offset;
    const float radius = Beyond(angle, half, kHillsBeyondWall + kHillDepth + kTowersBeyondHills);
    StaticBatch::AddBox(*mesh, OnRing(angle, radius, height / 2.0f),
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
                           const TownLayout& town, const TownVariantLook& look) {
  const TownLayout::Grid& grid = town.grid;
  const glm::vec3 centre{grid.extentX() / 2.0f, 0.0f, grid.extentZ() / 2.0f};
  const glm::vec2 half = glm::vec2(grid.extentX(), grid.extentZ()) / 2.0f + grid.border;
  Place(scene, parent, "Hills", *Hills(half), centre, kHills,
        look.litWindows ? kHillsMoonlit : glm::vec3(0.0f));
  Place(scene, parent, "Skyline", *City(half), centre, kCity,
        look.litWindows ? kCityWindowsAtNight : glm::vec3(0.0f));
}

}  // namespace busline
