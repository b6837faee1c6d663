/*
 * Hands itself to Application for its lifetime and passes requests straight on, URLs to SDL and
 * vibrations to the window.
 */
#include "platform/app/SdlHost.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <string>

#include "platform/core/Application.h"

namespace platform {

SdlHost::SdlHost(Window& controllers) : window(controllers) {
  Application::Install(this);
}

SdlHost::~SdlHost() {
  Application::Install(nullptr);
}

bool SdlHost::OpenURL(std::string_view url) {
  // SDL needs a null-terminated string, which a string_view does not promise.
  const std::string address(url);
  if (SDL_OpenURL(address.c_str()) != 0) {
    spdlog::warn("cannot open {} in a browser: {}", address, SDL_GetError());
    return false;
  }
  return true;
}

void SdlHost::Rumble(float strength, float seconds) {
  window.Rumble(strength, seconds);
}

}  // namespace platform
