// Registers every scene of the game with the engine, by name and build index.
#pragma once

namespace busline {

class SceneRegistry {
 public:
  static void RegisterAll();
};

}  // namespace busline
