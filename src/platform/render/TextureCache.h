// The textures of sprite image files, read with stb_image on first use and kept until the
// renderer goes. A file that cannot be read is logged once and drawn as the sprite's shape.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class TextureCache {
 public:
  // Four bytes per pixel, the bottom row first, as OpenGL takes them.
  struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
  };

  TextureCache() = default;
  // Needs the GL context that made the textures.
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // CPU only: none, logged, when the file is missing or not an image.
  static std::optional<Pixels> Load(const std::filesystem::path& file);
  // The GL texture of the file, 0 when it cannot be read. Needs a current GL context.
  unsigned int For(const std::string& path);

 private:
  static unsigned int Upload(const Pixels& pixels);

  std::unordered_map<std::string, unsigned int> textures;  // 0 for files that failed
};

}  // namespace platform
