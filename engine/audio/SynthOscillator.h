#pragma once

#include <cstdint>

namespace engine {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };

// One band-limited-enough oscillator. Square and saw smooth their jumps (polyBLEP) so
// high notes and fast slides do not fizz with aliasing. Noise is white, or, given a
// frequency, held for one period at a time, which gives it a pitch-like colour.
class SynthOscillator {
 public:
  SynthOscillator(SynthWave wave, double duty, std::uint32_t seed);

  // Fills `out` with the next `count` samples; `step` is the frequency divided by the
  // sample rate. A noise oscillator with step 0 is white. Working a block at a time
  // keeps the waveform choice out of the per-sample loop.
  void fill(float* out, int count, double step);
  // Blends `amount` (0 to 1) of white noise from the same generator into `data`.
  void blendNoise(float* data, int count, float amount);

 private:
  float white();
  float noise(double step);

  SynthWave wave_;
  double duty_;
  double phase_ = 0.0;
  float held_ = 0.0f;
  std::uint32_t state_;
};

}  // namespace engine
