#include "platform/core/Application.h"

#include <spdlog/spdlog.h>

#include "platform/core/Engine.h"

namespace platform {

namespace {
// About what a phone gives for a tap of feedback.
constexpr float kVibrationStrength = 0.6f;
constexpr float kVibrationSeconds = 0.25f;
}  // namespace

void Application::Quit() {
  Engine::Current().RequestQuit();
}

bool Application::OpenURL(std::string_view url) {
  if (host) {
    return host->OpenURL(url);
  }
  spdlog::info("no browser to open {} in", url);
  return false;
}

void Application::Vibrate() {
  if (host) {
    host->Rumble(kVibrationStrength, kVibrationSeconds);
  }
}

}  // namespace platform
