// What the system around the game offers besides the window: a web browser and a gamepad's
// motors. The app installs the real ones; without them (headless, tests) the requests are logged.
#pragma once

#include <string_view>

namespace platform {

class HostServices {
 public:
  virtual ~HostServices() = default;
  // Whether a browser took the address.
  virtual bool OpenURL(std::string_view url) = 0;
  // Shakes every plugged-in gamepad at `strength` (0..1) for `seconds`; nothing without one.
  virtual void Rumble(float strength, float seconds) = 0;
};

}  // namespace platform
