/*
 * Translates between layer indices and names through one table shared by the whole program, which
 * starts with the built-in names and is extended by Define.
 */
#include "platform/core/Layers.h"

#include <cassert>

namespace platform {

std::array<std::string, Layers::kCount>& Layers::Names() {
  // Built at the first call, so it is ready whenever a caller needs it.
  static std::array<std::string, kCount> names = {"Default", "TransparentFX", "Ignore Raycast",
                                                  "",        "Water",         "UI"};
  return names;
}

int Layers::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty names, so an empty search would otherwise match one.
  if (name.empty()) {
    return -1;
  }
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i) {
    if (names[i] == name) {
      return i;
    }
  }
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  return layer >= 0 && layer < kCount ? std::string_view(Names()[layer]) : std::string_view();
}

void Layers::Define(int layer, std::string name) {
  assert(layer >= 0 && layer < kCount && "Layers::Define: a layer index is 0..31");
  auto& names = Names();
  // Repeating a definition with the same name is allowed.
  assert((names[layer].empty() || names[layer] == name) &&
         "Layers::Define: that layer already has another name");
  names[layer] = std::move(name);
}

}  // namespace platform
