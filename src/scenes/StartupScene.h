// The first scene of a run: the wallet and the settings store, which live for the whole run, are
// created here and kept across every later load, and the ad-unit identifiers are loaded.
#pragma once

namespace platform {
class Scene;
}

namespace busline {

class StartupScene {
 public:
  static constexpr const char* kName = "Startup";
  static void Build(platform::Scene& scene);
};

}  // namespace busline
