/*
 * Filters audio in place with a two-integrator recursion: tune() turns cutoff and q into
 * coefficients, and process() applies them sample by sample while carrying the integrator state
 * from one block to the next.
 */
#include "engine/audio/SynthFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void SynthFilter::tune(double cutoff, double q, double sampleRate) {
  // Keep the cutoff below Nyquist, where the tangent would blow up.
  const double safe = std::clamp(cutoff, 10.0, 0.45 * sampleRate);
  const double g = std::tan(std::numbers::pi * safe / sampleRate);
  k_ = 1.0 / q;
  a1_ = 1.0 / (1.0 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

// Call tune() first: with the initial zero coefficients the low-pass gives silence.
void SynthFilter::process(float* data, int count) {
  const bool lowPass = mode_ == Mode::LowPass;
  for (int i = 0; i < count; ++i) {
    const double input = data[i];
    const double v3 = input - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    data[i] = static_cast<float>(lowPass ? v2 : input - k_ * v1 - v2);
  }
}

}  // namespace engine
