// A linked GLSL program. Sources are written without a #version line so that the same text
// compiles as "#version 330 core" on the desktop and as "#version 300 es".
#pragma once

#include <string>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

class ShaderProgram {
 public:
  static constexpr std::string_view kDesktopVersion = "#version 330 core\n";

  // Needs a current GL context. A shader that does not compile is a programming mistake of
  // this renderer: it asserts with the compiler's log.
  ShaderProgram(std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  void Set(const char* name, int value) const;  // also a sampler's texture unit
  void Set(const char* name, float value) const;
  void Set(const char* name, const glm::vec2& value) const;
  void Set(const char* name, const glm::vec3& value) const;
  void Set(const char* name, const glm::vec4& value) const;
  void Set(const char* name, const glm::mat3& value) const;
  void Set(const char* name, const glm::mat4& value) const;
  // Reads the uniform block `name` from the uniform buffer bound at `binding`.
  void BindBlock(const char* name, unsigned int binding) const;
  // The first `count` elements of the array uniform `name`.
  void Set(const char* name, const glm::vec3* values, int count) const;
  void Set(const char* name, const glm::vec4* values, int count) const;

 private:
  int Location(const char* name) const;

  unsigned int program = 0;
};

}  // namespace platform
