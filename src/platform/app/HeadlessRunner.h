// Runs the game without a window at a fixed frame time, as fast as the machine allows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace platform {

struct HeadlessOptions {
  std::string scene;     // the scene to enter
  float seconds = 2.0f;  // of game time
  float frameTime = 1.0f / 60.0f;
  std::optional<std::uint32_t> seed;
};

class HeadlessRunner {
 public:
  // `registerScenes` registers the game's scene builders with the new engine. Returns the exit
  // code: 0, or non-zero with a message on `err` when the scene (or one it loads) is unknown.
  static int Run(const HeadlessOptions& options, const std::function<void()>& registerScenes,
                 std::ostream& out, std::ostream& err);
};

}  // namespace platform
