/*
 * Creates an orthographic camera and a route line, and returns handles to both so that the caller
 * can give them their targets. The camera draws into the texture named "Minimap".
 */
#include "scenes/MinimapBuilder.h"

#include "platform/core/Camera.h"
#include "platform/core/Layers.h"
#include "platform/nav/LineRenderer.h"
#include "town/SceneObjects.h"
#include "town/TownLooks.h"
#include "world/Layer.h"
#include "world/MapLookAtCamera.h"

namespace busline {

namespace {

constexpr float kMinimapHeight = 150.0f;
// Half the extent the camera shows: 70 gives a map 140 units from edge to edge.
constexpr float kMinimapHalfView = 70.0f;
constexpr float kRouteWidth = 3.0f;
const glm::vec4 kRouteColour{0.1f, 0.6f, 1.0f, 1.0f};

}  // namespace

MinimapBuilder::Views MinimapBuilder::Build(platform::Scene& scene) {
  Views views;
  views.camera = SceneObjects::Create(scene, "MinimapCamera");
  views.camera->transform().SetPosition({0.0f, kMinimapHeight, 0.0f});
  auto* camera = views.camera->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = kMinimapHalfView;
  camera->targetTexture = "Minimap";
  // Inverting the mask of a single layer leaves the others set, so the map draws everything but
  // the town's small detail.
  camera->cullingMask = ~platform::Layers::Mask(TownLooks::kDetailLayer);
  views.camera->AddComponent<MapLookAtCamera>();

  platform::GameObject* line = SceneObjects::Create(scene, "GPSLine");
  auto* renderer = line->AddComponent<platform::LineRenderer>();
  renderer->startWidth = renderer->endWidth = kRouteWidth;
  renderer->startColor = renderer->endColor = kRouteColour;
  views.gps = line->AddComponent<GpsHandler>();
  views.gps->lineRenderer = renderer;
  line->AddComponent<Layer>();
  return views;
}

}  // namespace busline
