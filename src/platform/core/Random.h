// The game's random numbers: one seedable generator, so a run can be replayed with --seed.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  static void InitState(std::uint32_t seed) { generator.seed(seed); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // A float in [0, 1].
  static float value() { return Range(0.0f, 1.0f); }

 private:
  static inline std::mt19937 generator{5489u};
};

}  // namespace platform
