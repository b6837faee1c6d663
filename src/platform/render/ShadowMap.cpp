/*
 * Builds a depth texture with the framebuffer that renders into it, and readies that framebuffer
 * for a pass. The constructor leaves framebuffer 0 bound, whereas BeginDepthPass leaves its own
 * framebuffer and viewport set, so the caller must restore its target afterwards.
 */
#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace platform {

ShadowMap::ShadowMap(int resolution) : size(resolution) {
  glGenTextures(1, &depth);
  glBindTexture(GL_TEXTURE_2D, depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  // Linear filtering of a comparing lookup blends four texels: soft edges at no extra taps.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A shadow sampler then gets the outcome of "reference <= stored depth", 1 for lit, in place of
  // the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
  // A depth-only framebuffer (GLES 3.0 has no glDrawBuffer, this call serves both).
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    spdlog::error("the shadow map's framebuffer is incomplete on this GL: no shadows");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteTextures(1, &depth);
}

void ShadowMap::BeginDepthPass() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size, size);
  // The scissor test limits glClear too: left on, it would keep the previous depths outside its
  // rectangle.
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace platform
