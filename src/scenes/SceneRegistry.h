// Registers every scene of the scene table with the engine, by name and build index, each with
// its recipe, and names the layers the scenes use.
#pragma once

namespace busline {

class SceneRegistry {
 public:
  static void RegisterAll();
};

}  // namespace busline
