/*
 * Compiles a vertex and a fragment source, links them into one GL program and sets that program's
 * uniforms by name. The constructor does all the building through Compile, and InfoLog fetches the
 * driver's text when a stage or the link fails. Each Set looks its uniform up again through
 * Location and writes to whichever program is current, so Use has to come first. BindBlock passes
 * the program itself to GL and works without Use.
 */
#include "platform/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <spdlog/spdlog.h>

#include <cassert>
#include <glm/gtc/type_ptr.hpp>

namespace platform {

namespace {

// GL's length counts the closing null, so the returned string ends with that byte. A length of 0
// still gives a string of one null byte, and GL is then told to write nothing into it.
std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
            : glGetShaderInfoLog(object, length, nullptr, log.data());
  return log;
}

GLuint Compile(GLenum stage, std::string_view body) {
  // GLSL wants the version line before everything else, so it is put in front of the body. The
  // copy also supplies the closing null that glShaderSource relies on when it gets no lengths,
  // which a string_view does not promise.
  const std::string source = std::string(ShaderProgram::kDesktopVersion) + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    spdlog::critical("shader does not compile: {}", InfoLog(shader, false));
    assert(false && "ShaderProgram: fix the shader source named in the log above");
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
  program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // An attached shader is only marked for deletion here; GL frees it together with the program, so
  // the destructor has one object to delete.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    spdlog::critical("shader program does not link: {}", InfoLog(program, true));
    assert(false && "ShaderProgram: make the stages' inputs and outputs match");
  }
}

ShaderProgram::~ShaderProgram() {
  glDeleteProgram(program);
}

void ShaderProgram::Use() const {
  glUseProgram(program);
}

int ShaderProgram::Location(const char* name) const {
  // The result is -1 for a name that is not an active uniform, and glUniform calls silently ignore
  // -1, so setting a uniform the linker dropped does nothing.
  return glGetUniformLocation(program, name);
}

void ShaderProgram::Set(const char* name, int value) const {
  glUniform1i(Location(name), value);
}

void ShaderProgram::Set(const char* name, float value) const {
  glUniform1f(Location(name), value);
}

void ShaderProgram::Set(const char* name, const glm::vec2& value) const {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec3& value) const {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::vec4& value) const {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat3& value) const {
  // glm stores matrices column by column as GL expects, hence no transpose.
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::Set(const char* name, const glm::mat4& value) const {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::BindBlock(const char* name, unsigned int binding) const {
  const GLuint block = glGetUniformBlockIndex(program, name);
  // A block that is not active in the program has no index, and binding it would raise a GL error.
  if (block != GL_INVALID_INDEX) {
    glUniformBlockBinding(program, block, binding);
  }
}

void ShaderProgram::Set(const char* name, const glm::vec3* values, int count) const {
  // Reads `count` tightly packed vectors starting at `values`, which is dereferenced and so must
  // point to a real element.
  glUniform3fv(Location(name), count, glm::value_ptr(*values));
}

void ShaderProgram::Set(const char* name, const glm::vec4* values, int count) const {
  glUniform4fv(Location(name), count, glm::value_ptr(*values));
}

}  // namespace platform
