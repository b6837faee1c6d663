// Registers every scene of the game with the engine, by name and build index, and names the
// layers the scenes use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace busline {

class SceneRegistry {
 public:
  static void RegisterAll();
  // Every scene RegisterAll registers, in the order it registers them.
  static std::vector<std::string> SceneNames();
  // A scene run by the session manager, entered from the garage with a bus and a level.
  static bool IsDrivingScene(std::string_view name);
};

}  // namespace busline
