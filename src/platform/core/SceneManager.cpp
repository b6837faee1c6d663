/*
 * A static front for the current Engine that keeps no state of its own. The loading calls look up
 * a name or build index in the engine's catalog and pass the entry on with a text form of the
 * request. Find gives null for an unknown scene, and that null is passed on as it is, leaving the
 * engine to deal with it.
 */
#include "platform/core/SceneManager.h"

#include <string>

#include "platform/core/Engine.h"

namespace platform {

void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
  Engine::Current().catalog().Register(std::move(name), buildIndex, std::move(builder));
}

void SceneManager::LoadScene(std::string_view name) {
  Engine& engine = Engine::Current();
  engine.LoadScene(engine.catalog().Find(name), name);
}

void SceneManager::LoadScene(int buildIndex) {
  Engine& engine = Engine::Current();
  // There is no name to pass, so the index serves as the text: 3 becomes #3.
  engine.LoadScene(engine.catalog().Find(buildIndex), "#" + std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  Engine& engine = Engine::Current();
  return engine.LoadSceneAsync(engine.catalog().Find(name), name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  Engine& engine = Engine::Current();
  return engine.LoadSceneAsync(engine.catalog().Find(buildIndex), "#" + std::to_string(buildIndex));
}

Scene& SceneManager::GetActiveScene() {
  return Engine::Current().activeScene();
}

int SceneManager::sceneCountInBuildSettings() {
  return Engine::Current().catalog().sceneCountInBuildSettings();
}

void SceneManager::UnloadUnusedAssets() {
  Engine::Current().unloadUnusedAssetsRequested().Invoke();
}

}  // namespace platform
