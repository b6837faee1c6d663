// A picture that an image shows: a named region, optionally of a texture file. Sprites are shared
// values; the renderer loads the texture behind them later.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct Sprite {
  std::string name;
  std::optional<std::string> texturePath;  // none: drawn as a plain tinted rectangle
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
