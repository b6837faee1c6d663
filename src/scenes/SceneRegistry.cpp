/*
 * Holds one table of scenes, from which both registration and the list of names are drawn, so the
 * two cannot disagree. RegisterAll names the layers first and then hands each scene's builder to
 * the SceneManager.
 */
#include "scenes/SceneRegistry.h"

#include "garage/Garage.h"
#include "menu/Main.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneManager.h"
#include "scenes/CareerDayScene.h"
#include "scenes/DayScene.h"
#include "scenes/FreeModeScene.h"
#include "scenes/MenuScene.h"
#include "scenes/NightScene.h"
#include "scenes/ParkingYard.h"
#include "scenes/PreloadingScreen.h"
#include "scenes/SelectionScene.h"
#include "scenes/SplashScreen.h"
#include "town/TownLooks.h"
#include "town/TrafficBuilder.h"
#include "world/Layer.h"

namespace busline {

namespace {

// The layer the minimap camera draws the GPS route on.
constexpr int kLineLayer = 8;

// The builder is stored as a function that returns the SceneBuilder, and RegisterAll calls it once
// for each entry.
struct Entry {
  const char* name;
  int buildIndex;  // -1: loaded by name only (from the garage and the panels)
  platform::SceneBuilder (*builder)();
};

// A new scene needs a line here to be registered. The order is also the order of SceneNames.
const Entry kScenes[] = {
    {SplashScreen::kName, SplashScreen::kBuildIndex, SplashScreen::Builder},
    {PreloadingScreen::kName, PreloadingScreen::kBuildIndex, PreloadingScreen::Builder},
    {Main::kName, -1, MenuScene::Builder},
    {Garage::kName, -1, SelectionScene::Builder},
    {CareerDayScene::kName, -1, CareerDayScene::Builder},
    {DayScene::kName, -1, DayScene::Builder},
    {FreeModeScene::kName, -1, FreeModeScene::Builder},
    {NightScene::kName, -1, NightScene::Builder},
    {ParkingYard::kName, -1, ParkingYard::Builder},
};

}  // namespace

void SceneRegistry::RegisterAll() {
  platform::Layers::Define(kLineLayer, Layer::kLineLayer);
  platform::Layers::Define(TownLooks::kDetailLayer, TownLooks::kDetailLayerName);
  TrafficBuilder::DefineLayers();
  for (const Entry& scene : kScenes) {
    platform::SceneManager::Register(scene.name, scene.buildIndex, scene.builder());
  }
}

std::vector<std::string> SceneRegistry::SceneNames() {
  std::vector<std::string> names;
  for (const Entry& scene : kScenes) {
    names.emplace_back(scene.name);
  }
  return names;
}

// The names are listed by hand, apart from the table, so a new driving scene has to be added here
// too. The parking yard, the menu and the garage give false.
bool SceneRegistry::IsDrivingScene(std::string_view name) {
  return name == CareerDayScene::kName || name == DayScene::kName || name == FreeModeScene::kName ||
         name == NightScene::kName;
}

}  // namespace busline
