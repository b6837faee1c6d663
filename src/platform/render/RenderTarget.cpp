/*
 * Creates, binds and frees a framebuffer with a colour texture that later passes sample and a
 * depth buffer that serves only the depth test. The size is fixed at construction; drawing into
 * less of it is a matter of viewport and scissor.
 */
#include "platform/render/RenderTarget.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

namespace platform {

RenderTarget::RenderTarget(glm::ivec2 pixels) : extent(pixels) {
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, extent.x, extent.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  // The default minifying filter expects mipmaps, and with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, extent.x, extent.y);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  // A failure is only logged; the object stays usable by its callers.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    spdlog::error("render target {}x{} is incomplete on this GL: it stays blank", extent.x,
                  extent.y);
  }
  // Leaves the window's framebuffer bound, so a caller must call Bind before drawing here.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depth);
  glDeleteTextures(1, &color);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, extent.x, extent.y);
  // The scissor may still be on from the partial Bind.
  glDisable(GL_SCISSOR_TEST);
}

void RenderTarget::Bind(glm::ivec2 pixels) const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, pixels.x, pixels.y);
  // glClear ignores the viewport and obeys the scissor, so both are set.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, pixels.x, pixels.y);
}

}  // namespace platform
