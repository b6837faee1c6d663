// The scenes a build can load, by name and by build index.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/SceneBuild.h"

namespace platform {

struct SceneEntry {
  std::string name;
  int buildIndex;  // -1: loadable by name only
  SceneBuilder builder;
};

class SceneCatalog {
 public:
  // Registering a name again replaces its builder (entries stay where they are).
  void Register(std::string name, int buildIndex, SceneBuilder builder);
  const SceneEntry* Find(std::string_view name) const;
  const SceneEntry* Find(int buildIndex) const;
  int sceneCountInBuildSettings() const;

 private:
  std::vector<std::unique_ptr<SceneEntry>> entries;  // stable: builds keep pointers into it
};

}  // namespace platform
