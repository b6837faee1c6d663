#include "scenes/ObjectiveBuilder.h"

#include <glm/glm.hpp>

#include "session/ObjectiveLine.h"
#include "town/Palette.h"
#include "town/SceneObjects.h"
#include "town/TargetMarker.h"
#include "world/GpsHandler.h"

namespace busline {

namespace {

// The marker's arrow is 2.6 m tall at scale 1: the beacon's stands about 3 m.
constexpr float kArrowScale = 1.15f;

// One mesh, one colour: the whole beacon is a single draw. Its tip is the object's origin.
platform::GameObject* BuildBeacon(platform::Scene& scene) {
  platform::GameObject* beacon = SceneObjects::Create(scene, "ObjectiveBeacon");
  TargetMarker::AddArrow(beacon->transform(), Palette::kBayMarker, kArrowScale);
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
