#include "engine/audio/SynthOscillator.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Correction around a jump of a naive waveform at phase 0 (polyBLEP).
double Blep(double phase, double step) {
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1.0;
  }
  if (phase > 1.0 - step) {
    const double x = (phase - 1.0) / step;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

// sin(2 pi phase) for phase in [0, 1) from a table with linear interpolation, accurate
// to a few parts in ten million and several times cheaper than std::sin, which matters
// because music renders millions of sine samples at start-up.
class SineTable {
 public:
  static constexpr int kSize = 4096;

  SineTable() {
    for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(2.0 * std::numbers::pi * i / kSize);
  }
  double at(double phase) const {
    const double position = phase * kSize;
    const int index = static_cast<int>(position);
    const double fraction = position - index;
    return values_[index] + fraction * (values_[index + 1] - values_[index]);
  }

 private:
  double values_[kSize + 1];
};

double FastSine(double phase) {
  static const SineTable table;
  return table.at(phase);
}

double Tone(SynthWave wave, double phase, double step, double duty) {
  switch (wave) {
    case SynthWave::Sine: return FastSine(phase);
    case SynthWave::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    case SynthWave::Saw: return 2.0 * phase - 1.0 - Blep(phase, step);
    case SynthWave::Square: {
      const double fall = phase >= duty ? phase - duty : phase + 1.0 - duty;
      return (phase < duty ? 1.0 : -1.0) + Blep(phase, step) - Blep(fall, step);
    }
    case SynthWave::Noise: break;
  }
  return 0.0;
}

}  // namespace

SynthOscillator::SynthOscillator(SynthWave wave, double duty, std::uint32_t seed)
    : wave_(wave), duty_(duty), state_(seed == 0 ? 0x9e3779b9u : seed) {}

float SynthOscillator::white() {
  // xorshift32: cheap, and the same seed always renders the same sound.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483647.5 - 1.0);
}

float SynthOscillator::noise(double step) {
  if (step <= 0.0) return white();
  phase_ += step;
  if (phase_ >= 1.0 || held_ == 0.0f) {
    phase_ -= std::floor(phase_);
    held_ = white();
  }
  return held_;
}

void SynthOscillator::fill(float* out, int count, double step) {
  if (wave_ == SynthWave::Noise) {
    for (int i = 0; i < count; ++i) out[i] = noise(step);
    return;
  }
  // The phase lives in a local so the compiler can keep it in a register.
  double phase = phase_;
  for (int i = 0; i < count; ++i) {
    out[i] = static_cast<float>(Tone(wave_, phase, step, duty_));
    phase += step;
    if (phase >= 1.0) phase -= std::floor(phase);
  }
  phase_ = phase;
}

void SynthOscillator::blendNoise(float* data, int count, float amount) {
  for (int i = 0; i < count; ++i) data[i] += amount * (white() - data[i]);
}

}  // namespace engine
