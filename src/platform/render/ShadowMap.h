// The depth of the scene seen from the sun, drawn each frame before the cameras and sampled by
// the mesh shader to leave what the sun does not reach in shade.
#pragma once

namespace platform {

class ShadowMap {
 public:
  // `resolution` texels a side. Needs the GL context current from construction to destruction.
  explicit ShadowMap(int resolution);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes it the target of the depth draws that follow, cleared to the farthest depth.
  void BeginDepthPass() const;
  // The depth texture, set up for comparing lookups (a shadow sampler).
  unsigned int depthTexture() const { return depth; }
  int resolution() const { return size; }

 private:
  int size;
  unsigned int framebuffer = 0;
  unsigned int depth = 0;
};

}  // namespace platform
