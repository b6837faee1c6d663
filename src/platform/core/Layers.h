// Named layers (0..31). Objects carry a layer index; cameras and queries select by layer mask.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Layers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefault = 0;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static std::string_view LayerToName(int layer);
  // Gives the free layer `layer` a name; the scenes of the game define theirs at start.
  static void Define(int layer, std::string name);
  static std::uint32_t Mask(int layer) { return layer >= 0 ? 1u << layer : 0u; }

 private:
  static std::array<std::string, kCount>& Names();
};

}  // namespace platform
