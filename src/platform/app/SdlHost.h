// The desktop's side of HostServices, installed for the game while it lives: web addresses open
// in the player's browser through SDL, and a vibration rumbles the window's game controllers.
#pragma once

#include "platform/app/Window.h"
#include "platform/core/HostServices.h"

namespace platform {

class SdlHost : public HostServices {
 public:
  // The window is kept by the app loop and outlives this.
  explicit SdlHost(Window& controllers);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  bool OpenURL(std::string_view url) override;
  void Rumble(float strength, float seconds) override;

 private:
  Window& window;
};

}  // namespace platform
