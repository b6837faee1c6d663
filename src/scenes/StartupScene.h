// The first scene of a run: the services that live for the whole run (wallet, settings store,
// ad-unit configuration) are created here and kept across every later load.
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
