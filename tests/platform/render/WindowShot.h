// Runs the built game in a virtual X window until it writes a screenshot, and reads the picture
// back, for tests that look at what a player would see.
#pragma once

#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

namespace busline::testsupport {

// Whether `program` can be run from PATH.
bool OnPath(const std::string& program);

struct Picture {
  int width = 0;
  int height = 0;
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba{nullptr, stbi_image_free};

  // Row 0 is the top of the picture.
  const stbi_uc* At(int x, int y) const;
  static Picture Load(const std::filesystem::path& file);
};

// The GPS route's colour as the driving scenes set it.
inline constexpr glm::vec4 kRouteColor{0.1f, 0.6f, 1.0f, 1.0f};

// Whether the pixel `rgba` shows `color` (components in [0, 1]) within `tolerance` of 255.
bool Shows(const stbi_uc* rgba, glm::vec4 color, int tolerance = 30);

// A rectangle of the picture, row 0 at the top.
struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Where the driving HUD puts what the tests look for on a 1280×720 window, found by building it
// headless as a scene does.
struct HudOnScreen {
  PixelRect minimap;    // the square inside the minimap's round mask
  PixelRect fuelGauge;  // the gauge's bar
  glm::vec4 fuelColor{0.0f};

  static HudOnScreen At1280x720();
};

// Runs the game with `flags` plus --screenshot `shot` under xvfb-run at 1280×720, its output
// into `log`; the exit code of the run.
int RunInWindow(const std::string& flags, const std::filesystem::path& shot,
                const std::filesystem::path& log);

// The picture of one run of the game with `flags` (plus a fresh data folder), shared by every
// test process of this build under the name `key`: the first to ask runs the game, the others
// wait for it and read its PNG, and a rebuilt game runs afresh. `log` names the run's output.
Picture SharedShot(const std::string& key, const std::string& flags, std::filesystem::path& log);

}  // namespace busline::testsupport
