// The one seedable random generator. Runs are repeatable from their seed.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t NextBits();
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);
  // Uniform whole number in [min, maxExclusive); min when the range is empty.
  static int RangeInt(int min, int maxExclusive);
  // Uniform in [0, 1].
  static float Value();
};

}  // namespace engine
