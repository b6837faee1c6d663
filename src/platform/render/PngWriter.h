// Writes what the renderer read back from the screen as a PNG file (screenshots, tests).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

class PngWriter {
 public:
  // `rgba` holds `width`×`height` pixels of four bytes, the bottom row first, as OpenGL reads
  // them; the file has the top row first. Logs and returns false when it cannot be written.
  static bool WriteBottomUp(const std::filesystem::path& file, int width, int height,
                            const std::vector<std::uint8_t>& rgba);
};

}  // namespace platform
