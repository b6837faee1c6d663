/*
 * Loads image files as RGBA pixels and keeps one GL texture for each path. For answers from the
 * map when it can; otherwise it runs Load, then Upload, and stores the result. The cache owns the
 * textures and deletes them in its destructor, so both uploading and destruction need the GL
 * context current.
 */
#include "platform/render/TextureCache.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>
#include <stb_image.h>

#include <algorithm>
#include <memory>

namespace platform {

namespace {
// stb converts every image to this many channels, and it has to agree with the GL_RGBA format in
// Upload.
constexpr int kChannels = 4;
}  // namespace

TextureCache::~TextureCache() {
  for (const auto& [path, texture] : textures) {
    // Zero marks a file that could not be loaded and owns no texture.
    if (texture != 0) {
      glDeleteTextures(1, &texture);
    }
  }
}

std::optional<TextureCache::Pixels> TextureCache::Load(const std::filesystem::path& file) {
  int width = 0;
  int height = 0;
  int channels = 0;
  const std::unique_ptr<stbi_uc, void (*)(void*)> data(
      stbi_load(file.string().c_str(), &width, &height, &channels, kChannels), stbi_image_free);
  if (!data || width <= 0 || height <= 0) {
    spdlog::error("image \"{}\" cannot be read ({}); its sprite is drawn as a shape", file.string(),
                  stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return std::nullopt;
  }
  // Flipped here rather than through stb's global switch, which other code might rely on.
  Pixels pixels{width, height, {}};
  const auto rowBytes = static_cast<std::size_t>(width * kChannels);
  pixels.rgba.resize(rowBytes * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    // stb delivers the top row first, while GL takes the first row as the bottom one. With a
    // height of 3, row 0 is copied from source row 2.
    const stbi_uc* source = data.get() + rowBytes * static_cast<std::size_t>(height - 1 - row);
    std::copy_n(source, rowBytes,
                pixels.rgba.begin() +
                    static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
  }
  return pixels;
}

unsigned int TextureCache::For(const std::string& path) {
  if (auto known = textures.find(path); known != textures.end()) {
    return known->second;
  }
  const std::optional<Pixels> pixels = Load(path);
  const unsigned int texture = pixels ? Upload(*pixels) : 0u;
  // Failures are stored as 0 too, so a bad file is read and logged once, not on each request.
  textures.emplace(path, texture);
  return texture;
}

unsigned int TextureCache::Upload(const Pixels& pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are tightly packed. The setting is global GL state and stays in force for later uploads.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, pixels.rgba.data());
  // Has to follow the upload of level 0, from which the smaller levels are made; the mipmapped
  // filter below needs them all.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

}  // namespace platform
