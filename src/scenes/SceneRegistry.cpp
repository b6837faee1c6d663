#include "scenes/SceneRegistry.h"

#include "platform/core/SceneManager.h"
#include "scenes/StartupScene.h"

namespace busline {

void SceneRegistry::RegisterAll() {
  platform::SceneManager::Register(StartupScene::kName, 0,
                                   platform::WholeSceneBuilder(StartupScene::Build));
}

}  // namespace busline
