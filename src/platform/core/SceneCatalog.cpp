/*
 * Keeps the scenes in a list searched linearly by name or build index. Registering a known name
 * overwrites its index and builder in place and entries are never removed, so pointers from Find
 * stay valid as long as the catalog.
 */
#include "platform/core/SceneCatalog.h"

#include <algorithm>
#include <cassert>

namespace platform {

void SceneCatalog::Register(std::string name, int buildIndex, SceneBuilder builder) {
  [[maybe_unused]] const SceneEntry* sameIndex = Find(buildIndex);
  assert((!sameIndex || sameIndex->name == name) &&
         "SceneCatalog::Register: two scenes with one build index");
  for (auto& entry : entries) {
    if (entry->name == name) {
      entry->buildIndex = buildIndex;
      entry->builder = std::move(builder);
      return;
    }
  }
  entries.push_back(
      std::make_unique<SceneEntry>(SceneEntry{std::move(name), buildIndex, std::move(builder)}));
}

const SceneEntry* SceneCatalog::Find(std::string_view name) const {
  for (const auto& entry : entries) {
    if (entry->name == name) {
      return entry.get();
    }
  }
  return nullptr;
}

const SceneEntry* SceneCatalog::Find(int buildIndex) const {
  for (const auto& entry : entries) {
    // A negative index never matches, so scenes registered with -1 are found by name only and
    // several can share it without tripping the assert in Register.
    if (buildIndex >= 0 && entry->buildIndex == buildIndex) {
      return entry.get();
    }
  }
  return nullptr;
}

int SceneCatalog::sceneCountInBuildSettings() const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [](const auto& entry) { return entry->buildIndex >= 0; }));
}

}  // namespace platform
