#include "scenes/ObjectiveBuilder.h"

#include <array>

#include <glm/glm.hpp>

#include "session/ObjectiveLine.h"
#include "town/MeshParts.h"
#include "town/Palette.h"
#include "town/PrimitiveMeshes.h"
#include "town/SceneObjects.h"
#include "world/GpsHandler.h"

namespace busline {

namespace {

// An arrow pointing down, seen from the side, in metres: tip at the origin.
constexpr std::array<glm::vec2, 7> kArrowOutline{{
    {0.0f, 0.0f},
    {0.9f, 0.9f},
    {0.35f, 0.9f},
    {0.35f, 2.0f},
    {-0.35f, 2.0f},
    {-0.35f, 0.9f},
    {-0.9f, 0.9f},
}};
constexpr float kArrowThickness = 0.3f;
constexpr float kArrowScale = 1.5f;
constexpr float kGlow = 0.7f;

// One mesh, one colour: the whole beacon is a single draw. Its tip is the object's origin.
platform::GameObject* BuildBeacon(platform::Scene& scene) {
  platform::GameObject* beacon = SceneObjects::Create(scene, "ObjectiveBeacon");
  static const platform::MeshPtr arrow = PrimitiveMeshes::Extruded(kArrowOutline, kArrowThickness);
  platform::MeshRenderer* look =
      MeshParts::Add(beacon->transform(), "Arrow", arrow, glm::vec3(0.0f), glm::vec3(kArrowScale),
                     Palette::kBayMarker);
  // Lit by itself, so that it reads as a sign by night and on the shaded side alike.
  look->emission = glm::vec3(Palette::kBayMarker) * kGlow;
  look->castShadows = false;
  beacon->SetActive(false);
  return beacon;
}

}  // namespace

ObjectiveLine* ObjectiveBuilder::Build(platform::Scene& scene, const HudBuilder::Hud& hud,
                                       GpsHandler& route,
                                       const std::vector<platform::GameObject*>& moreCovers) {
  auto* line = SceneObjects::Create(scene, "ObjectiveLine")->AddComponent<ObjectiveLine>();
  line->strip = hud.objectiveStrip;
  line->line = hud.objective;
  line->beacon = &BuildBeacon(scene)->transform();
  line->engineStart = hud.refs.engineStartBtn;
  line->route = &route;
  for (const std::vector<platform::GameObject*>* covers : {&hud.covers, &moreCovers}) {
    for (platform::GameObject* cover : *covers) {
      if (cover) {
        line->covers.emplace_back(cover);
      }
    }
  }
  return line;
}

}  // namespace busline
