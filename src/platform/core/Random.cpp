/*
 * Draws integers and floats from one shared generator; an empty or reversed range returns its
 * minimum without advancing the sequence.
 */
#include "platform/core/Random.h"

namespace platform {

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) {
    return minInclusive;
  }
  // Both ends of the distribution are inclusive, so Range(0, 3) draws from 0 to 2.
  std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
  return distribution(generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) {
    return minInclusive;
  }
  const float unit = static_cast<float>(generator() - std::mt19937::min()) /
                     static_cast<float>(std::mt19937::max() - std::mt19937::min());
  return minInclusive + unit * (maxInclusive - minInclusive);
}

}  // namespace platform
