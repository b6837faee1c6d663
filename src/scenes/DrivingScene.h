// The town that the career and open-world scenes share, built from assets/town.json with every
// component of a driving session wired as its designer would: buses, people, bays, cameras, the
// GPS line, the HUD and its panels, and the session's controllers.
#pragma once

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneBuild.h"

namespace busline {

class DrivingScene {
 public:
  struct Options {
    std::string name;     // the scene's name, also the root of its controls' names
    bool career = false;  // with the career clock and the level script
    bool night = false;   // moonlit, with the street lamps lit
  };

  // Yields its progress between slices, so that a background load shows it.
  static platform::SceneBuild Build(platform::Scene& scene, Options options);
  // The builder to register under `options.name`.
  static platform::SceneBuilder Builder(Options options);
};

}  // namespace busline
