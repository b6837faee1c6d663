/*
 * Lights meshes with two GLSL sources, each compiled behind a block of #defines that switches its
 * shadow, lamp and spot code on or off. The vertex stage works out sun facing, fog and shadow
 * coordinates; the fragment stage sums ambient, sun, lamp and spot light, multiplies by the
 * colour, adds the emission and blends in the fog. A program is compiled once per variant and
 * kept. Separately, the bound vertex array is pointed at a batch's instances, at locations that
 * must agree with those in the vertex source.
 */
#include "platform/render/MeshShaders.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/render/LampGrid.h"
#include "platform/render/LightSelection.h"

namespace platform {

namespace {

// The outputs under #if must match the inputs under the same #if in the fragment source, or the
// variant does not link. dot(m[0], cofactors[0]) is the determinant of the model's 3×3 part:
// negative for a mirroring matrix, whose cofactors are negated to keep the normal's direction. As
// an example of the fog, density 0.01 at 100 m gives distance² · uFogScale = 1 / ln 2, so vFog is
// 1 - 1/e, about 0.63.
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;     // the mesh's own, per vertex
layout(location = 3) in mat4 aModel;     // per instance, locations 3 to 6
layout(location = 7) in vec4 aTint;      // per instance: its renderer's colour
layout(location = 8) in vec3 aEmission;  // per instance
layout(location = 9) in vec3 aGlow;      // the mesh's own emission, per vertex
uniform mat4 uViewProjection;
uniform vec3 uTowardsSun;
uniform vec3 uEye;
uniform float uFogScale;  // density² / ln 2: the fog covers 1 - 2^(-distance² · uFogScale)
flat out vec4 vColor;
flat out vec3 vEmission;
// How squarely the sun falls on the surface. The sun is one direction, so on a flat face this is
// exact per vertex, and a pixel is spared the normal's normalisation and the dot product.
out float vSunFacing;
out float vFog;
#if SHADOW_TAPS > 0
uniform mat4 uShadowMatrix;  // world to the shadow map's texture coordinates and depth, 0 to 1
out vec3 vShadow;
#endif
#if LAMP_SLOTS > 0 || SPOT_SLOTS > 0
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // The cofactors: the inverse transpose up to a positive factor, which the normalisation drops,
  // for any turn and scale, without an inverse per vertex.
  mat3 m = mat3(aModel);
  mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  vec3 n = normalize((dot(m[0], cofactors[0]) < 0.0 ? -cofactors : cofactors) * aNormal);
  vec3 toEye = uEye - world.xyz;
  // Lit on the side that faces the camera, so a mesh wound either way looks solid.
  n = dot(n, toEye) < 0.0 ? -n : n;
  vColor = aColor * aTint;
  vEmission = aEmission + aGlow;
  vSunFacing = max(dot(n, uTowardsSun), 0.0);
#if SHADOW_TAPS > 0
  // Looked up a few centimetres off the surface, so a face does not shade itself. The sun's
  // projection is orthographic: no division by w.
  vShadow = (uShadowMatrix * vec4(world.xyz + n * 0.04, 1.0)).xyz;
#endif
#if LAMP_SLOTS > 0 || SPOT_SLOTS > 0
  vWorld = world.xyz;
  vNormal = n;
#endif
  // Across a triangle the fog changes too little to be worth a pixel's work.
  vFog = 1.0 - exp2(-dot(toEye, toEye) * uFogScale);
  gl_Position = uViewProjection * world;
}
)";

// A lamp cell is found by row: cell (5, 2) of a 64-wide grid is index 133, so element 33,
// component 1. If that word is 0xFFFF0503, slots 0 and 1 are lamps 3 and 5, and the 255 of slots 2
// and 3 is cut to MAX_LAMPS, the dark lamp after the real ones. Positions off the grid clamp to
// its outermost ring, which the grid keeps empty. The block takes 64 · 64 · 4 = 16384 bytes, the
// least size of uniform block OpenGL guarantees, so a larger grid may not fit everywhere.
constexpr std::string_view kFragment = R"(
precision highp float;
precision highp sampler2DShadow;
flat in vec4 vColor;
flat in vec3 vEmission;
in float vSunFacing;
in float vFog;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
layout(location = 0) out vec4 oColor;

#if SHADOW_TAPS > 0
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowOffset;  // half a texel, and minus that

float Lookup(vec2 offset) {
  return texture(uShadowMap, vec3(vShadow.xy + offset, vShadow.z));
}

// Each lookup compares and blends four texels. Four of them half a texel apart soften an edge
// over three texels. Two do it at half the cost: one diagonal of the four, and the other one on
// the neighbouring pixels, so that side by side they blend as the four do.
float SunLight() {
  vec2 h = uShadowOffset;
#if SHADOW_TAPS == 1
  float lit = Lookup(vec2(0.0));
#elif SHADOW_TAPS == 2
  vec2 diagonal = mod(gl_FragCoord.x + gl_FragCoord.y, 2.0) < 0.5 ? h.xx : h.xy;
  float lit = (Lookup(diagonal) + Lookup(-diagonal)) * 0.5;
#else
  float lit = (Lookup(h.xx) + Lookup(h.xy) + Lookup(h.yx) + Lookup(h.yy)) * 0.25;
#endif
  vec2 fromCentre = abs(vShadow.xy - 0.5) * 2.0;
  // Fades out towards the box's sides, so its end is not a line across the street; nothing
  // beyond its far end is shaded.
  float reach = (1.0 - smoothstep(0.8, 1.0, max(fromCentre.x, fromCentre.y))) * step(vShadow.z, 1.0);
  return 1.0 - (1.0 - lit) * reach;
}
#else
float SunLight() {
  return 1.0;
}
#endif

#if LAMP_SLOTS > 0 || SPOT_SLOTS > 0
in vec3 vWorld;
in vec3 vNormal;

// How much of a light of range r reaches a point at distance d from it, given d² and 1 / r².
float Falloff(float squared, float inverseRangeSquared) {
  float window = max(1.0 - squared * inverseRangeSquared, 0.0);
  return window * window / (1.0 + FALLOFF * squared);
}
#endif

#if LAMP_SLOTS > 0
// A cell's point lamps, a byte each, 255 after the last; four cells to an element. A uniform
// block rather than a texture: on a software renderer a lookup in it costs a fraction of a
// texel fetch.
layout(std140) uniform LampCells {
  uvec4 uLampCells[LAMP_GRID_CELLS * LAMP_GRID_CELLS / 4];
};
uniform vec3 uLampGrid;  // world x and z of the grid's corner, cells per metre
// The point lamps of the view, and after them one that lights nothing, for empty slots.
uniform vec4 uLampPosition[MAX_LAMPS + 1];  // xyz, 1 / range²
uniform vec3 uLampColor[MAX_LAMPS + 1];

// Every slot is shaded, an empty one with the dark lamp: a software renderer runs a loop's
// bookkeeping for every pixel, and that costs more than the slots a cell leaves empty.
vec3 Lamps(vec3 n) {
  ivec2 cell = clamp(ivec2((vWorld.xz - uLampGrid.xy) * uLampGrid.z), ivec2(0),
                     ivec2(LAMP_GRID_CELLS - 1));
  int index = cell.y * LAMP_GRID_CELLS + cell.x;
  uint listed = uLampCells[index >> 2][index & 3];
  vec3 sum = vec3(0.0);
  for (int slot = 0; slot < LAMP_SLOTS; ++slot) {
    int i = min(int((listed >> uint(8 * slot)) & 255u), MAX_LAMPS);
    vec3 toLight = uLampPosition[i].xyz - vWorld;
    float squared = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(squared, 1e-8));
    sum += uLampColor[i] * (max(dot(n, l), 0.0) * Falloff(squared, uLampPosition[i].w));
  }
  return sum;
}
#endif

#if SPOT_SLOTS > 0
// The spot lights (headlights) that reach this draw; an empty slot's lights nothing.
uniform vec4 uSpotPosition[SPOT_SLOTS];   // xyz, 1 / range²
uniform vec4 uSpotColor[SPOT_SLOTS];      // rgb, cosine of the cone's full-strength edge
uniform vec4 uSpotDirection[SPOT_SLOTS];  // xyz, cosine of the cone's outer edge

vec3 Spots(vec3 n) {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < SPOT_SLOTS; ++i) {
    vec3 toLight = uSpotPosition[i].xyz - vWorld;
    float squared = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(max(squared, 1e-8));
    float cone = smoothstep(uSpotDirection[i].w, uSpotColor[i].w, dot(-l, uSpotDirection[i].xyz));
    sum += uSpotColor[i].rgb * (max(dot(n, l), 0.0) * Falloff(squared, uSpotPosition[i].w) * cone);
  }
  return sum;
}
#endif

void main() {
  vec3 light = uAmbient + uSunColor * (vSunFacing * SunLight());
#if LAMP_SLOTS > 0 || SPOT_SLOTS > 0
  vec3 n = normalize(vNormal);
#endif
#if LAMP_SLOTS > 0
  light += Lamps(n);
#endif
#if SPOT_SLOTS > 0
  light += Spots(n);
#endif
  vec3 lit = vColor.rgb * light + vEmission;
  oColor = vec4(mix(lit, uFogColor, vFog), vColor.a);
}
)";

// Takes the array sizes and the falloff from the C++ constants, so the shader's lamp arrays and
// grid stay the size the renderer fills.
std::string Defines(const MeshShaders::Variant& variant) {
  // The fixed decimals write the falloff as 0.020000, and would keep even a whole value a GLSL
  // float literal rather than an integer.
  return fmt::format(
      "#define SHADOW_TAPS {}\n#define LAMP_SLOTS {}\n#define SPOT_SLOTS {}\n"
      "#define MAX_LAMPS {}\n#define LAMP_GRID_CELLS {}\n#define FALLOFF {:.6f}\n",
      variant.shadowTaps, variant.lampSlots, variant.spotSlots, LightSelection::kMaxLights,
      LampGrid::kCells, LightSelection::kFalloff);
}

}  // namespace

// Changes the vertex array that is bound, so the caller binds the mesh's own first. It must run
// again for each batch, as the offsets depend on `first`. `buffer` stays bound to GL_ARRAY_BUFFER.
void MeshShaders::PointAtInstances(unsigned int buffer, std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // An instance is 96 bytes (a matrix of 64 and two vectors of 16), so with `first` 3 the inputs
  // start at byte 288.
  const std::size_t start = first * sizeof(Instance);
  const auto attribute = [&](unsigned int location, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment, which is why the bind comes
    // first.
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<const void*>(start + offset));
    // Steps once per instance; with the default of 0 it would step per vertex.
    glVertexAttribDivisor(location, 1);
  };
  // A mat4 input is four vec4 columns in consecutive locations, here 3 to 6, and glm stores its
  // columns in that order, 16 bytes apart.
  for (unsigned int column = 0; column < 4; ++column) {
    attribute(kModelAttribute + column, offsetof(Instance, model) + column * sizeof(glm::vec4));
  }
  attribute(kTintAttribute, offsetof(Instance, color));
  // Four floats are supplied, but the shader's input is a vec3, so the last one is dropped.
  attribute(kEmissionAttribute, offsetof(Instance, emission));
}

// A linear search is enough: under one set of graphics settings the renderer asks for each kind of
// light either off or at one count, so at most eight variants. The returned reference stays valid
// as the list grows, because the list holds pointers to the programs; the renderer compares and
// keeps these addresses during a view. A first request also leaves the new program current.
const ShaderProgram& MeshShaders::Get(Variant variant) {
  const auto known = std::find_if(programs.begin(), programs.end(),
                                  [&](const auto& entry) { return entry.first == variant; });
  if (known != programs.end()) {
    return *known->second;
  }
  // Both stages get the same block, so their interfaces agree.
  const std::string defines = Defines(variant);
  auto program = std::make_unique<ShaderProgram>(defines + std::string(kVertex),
                                                 defines + std::string(kFragment));
  // A program keeps its uniform values and block bindings, so the texture unit and the lamp grid's
  // binding are set just once, here.
  program->Use();
  program->Set("uShadowMap", kShadowUnit);
  program->BindBlock("LampCells", kLampCellsBinding);
  return *programs.emplace_back(variant, std::move(program)).second;
}

}  // namespace platform
