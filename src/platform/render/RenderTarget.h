// An offscreen picture a camera draws into (the minimap, or the 3D view, which the window is
// filled from through the anti-aliasing pass): a colour texture with a depth buffer of its own.
#pragma once

#include <glm/vec2.hpp>

namespace platform {

class RenderTarget {
 public:
  // Needs the GL context current from construction to destruction.
  explicit RenderTarget(glm::ivec2 pixels);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes it the target of the draws that follow, over its whole size.
  void Bind() const;
  // Over its lower-left `pixels` only, clears included: the 3D view at a lower resolution draws
  // into a part of the target instead of a target of its own for every step of its scale.
  void Bind(glm::ivec2 pixels) const;
  unsigned int colorTexture() const { return color; }
  glm::ivec2 size() const { return extent; }

 private:
  glm::ivec2 extent;
  unsigned int framebuffer = 0;
  unsigned int color = 0;
  unsigned int depth = 0;
};

}  // namespace platform
