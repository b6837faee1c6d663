// What lives for the whole run: the wallet, the settings store and the ad-unit loader. The splash
// scene creates them, and so does a run that enters a scene directly, as the garage would.
#pragma once

namespace platform {
class Scene;
}

namespace busline {

class RunServices {
 public:
  // Into `scene`, whence they are kept across every later load; again is harmless.
  static void Create(platform::Scene& scene);
};

}  // namespace busline
