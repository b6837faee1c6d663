// The application as the game sees it: quitting, opening a web address, and the short vibration a
// phone gives, which a gamepad's rumble stands for on the desktop.
#pragma once

#include <string_view>

#include "platform/core/HostServices.h"

namespace platform {

class Application {
 public:
  // Ends the run after the current frame.
  static void Quit();
  // In the player's browser; whether one took it (logged when no host is installed).
  static bool OpenURL(std::string_view url);
  // A short buzz, as a phone's vibration; nothing when no gamepad is plugged in.
  static void Vibrate();

  // The host is kept by whoever installs it (the app loop); nullptr uninstalls.
  static void Install(HostServices* services) { host = services; }

 private:
  static inline HostServices* host = nullptr;
};

}  // namespace platform
