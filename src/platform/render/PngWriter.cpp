/*
 * Writes an RGBA image whose first row is the bottom one, as glReadPixels delivers it, to a PNG
 * file, whose first row is the top one.
 */
#include "platform/render/PngWriter.h"

#include <spdlog/spdlog.h>
#include <stb_image_write.h>

#include <cassert>
#include <cstring>

namespace platform {

bool PngWriter::WriteBottomUp(const std::filesystem::path& file, int width, int height,
                              const std::vector<std::uint8_t>& rgba) {
  assert(width > 0 && height > 0 &&
         rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4 &&
         "PngWriter: pass four bytes per pixel of a non-empty image");
  const auto stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> topDown(rgba.size());
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    // With a height of 3, rows 0, 1 and 2 are copied from rows 2, 1 and 0; the caller's pixels
    // stay untouched.
    std::memcpy(topDown.data() + row * stride,
                rgba.data() + (static_cast<std::size_t>(height) - 1 - row) * stride, stride);
  }
  // stb returns 0 on failure, which is logged and passed on as false, not thrown.
  if (stbi_write_png(file.string().c_str(), width, height, 4, topDown.data(),
                     static_cast<int>(stride)) == 0) {
    spdlog::error("cannot write the image \"{}\"", file.string());
    return false;
  }
  return true;
}

}  // namespace platform
