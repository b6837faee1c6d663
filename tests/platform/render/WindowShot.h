// Runs the built game in a virtual X window until it writes a screenshot, and reads the picture
// back, for tests that look at what a player would see.
#pragma once

#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <string>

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

// Runs the game with `flags` plus --screenshot `shot` under xvfb-run at 1280×720, its output
// into `log`; the exit code of the run.
int RunInWindow(const std::string& flags, const std::filesystem::path& shot,
                const std::filesystem::path& log);

}  // namespace busline::testsupport
