// Loading scenes by name or build index, at the end of the frame or in the background.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/AsyncOperation.h"
#include "platform/core/SceneBuild.h"

namespace platform {

class Scene;

class SceneManager {
 public:
  // buildIndex -1: loadable by name only. Build index 0 is the splash, 1 the preloading scene.
  static void Register(std::string name, int buildIndex, SceneBuilder builder);
  // Builds the scene and switches to it at the end of this frame.
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  // Builds the scene in slices over the next frames (progress 0..0.9), then switches; nullptr
  // (with a log line) when there is no such scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
  // Asks asset caches to drop what no live object uses.
  static void UnloadUnusedAssets();
};

}  // namespace platform
