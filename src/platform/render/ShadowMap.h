// The depth of the scene seen from the sun, drawn each frame before the cameras and sampled by
// the mesh shader to leave what the sun does not reach in shade.
#pragma once

namespace platform {

class ShadowMap {
 public:
  static constexpr int kResolution = 1024;

  // Needs the GL context current from construction to destruction.
  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes it the target of the depth draws that follow, cleared to the farthest depth.
  void BeginDepthPass() const;
  // The depth texture, set up for comparing lookups (a shadow sampler).
  unsigned int depthTexture() const { return depth; }

 private:
  unsigned int framebuffer = 0;
  unsigned int depth = 0;
};

}  // namespace platform
