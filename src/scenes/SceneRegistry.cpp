/*
 * Names the layers, then walks the scene table and registers each entry with the builder that
 * matches its kind. Adding a scene of a known kind therefore takes a table entry, while a new kind
 * also needs a case in RecipeOf.
 */
#include "scenes/SceneRegistry.h"

#include "platform/core/Layers.h"
#include "platform/core/SceneManager.h"
#include "scenes/DrivingScene.h"
#include "scenes/MenuScene.h"
#include "scenes/ParkingYard.h"
#include "scenes/PreloadingScreen.h"
#include "scenes/SelectionScene.h"
#include "scenes/SplashScreen.h"
#include "state/SceneTable.h"
#include "town/TownLooks.h"
#include "town/TrafficBuilder.h"
#include "world/Layer.h"

namespace busline {

namespace {

// The layer the minimap camera draws the GPS route on.
constexpr int kLineLayer = 8;

// There is no default case, so a compiler that checks enum switches can report a kind left out
// here.
platform::SceneBuilder RecipeOf(const SceneEntry& scene) {
  switch (scene.kind) {
    case SceneKind::kSplash:
      return SplashScreen::Builder();
    case SceneKind::kPreloading:
      return PreloadingScreen::Builder();
    case SceneKind::kMenu:
      return MenuScene::Builder();
    case SceneKind::kGarage:
      return SelectionScene::Builder();
    case SceneKind::kParking:
      return ParkingYard::Builder();
    case SceneKind::kCareer:
    case SceneKind::kOpenWorld:
    case SceneKind::kFreeMode:
      break;
  }
  // The driving kinds share one builder, which is given the entry itself to tell them apart.
  return DrivingScene::Builder(scene);
}

}  // namespace

void SceneRegistry::RegisterAll() {
  platform::Layers::Define(kLineLayer, Layer::kLineLayer);
  platform::Layers::Define(TownLooks::kDetailLayer, TownLooks::kDetailLayerName);
  TrafficBuilder::DefineLayers();
  for (const SceneEntry& scene : SceneTable::All()) {
    platform::SceneManager::Register(std::string(scene.name), scene.buildIndex, RecipeOf(scene));
  }
}

}  // namespace busline
