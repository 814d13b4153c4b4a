#include "engine/audio/PcmBuffer.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t PcmBuffer::frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }

float PcmBuffer::seconds() const {
  return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
}

float PcmBuffer::peak() const {
  float result = 0.0f;
  for (float s : samples) result = std::max(result, std::fabs(s));
  return result;
}

void PcmBuffer::normalize(float target) {
  const float current = peak();
  if (current <= 0.0f) return;
  const float gain = target / current;
  for (float& s : samples) s *= gain;
}

void PcmBuffer::softLimit(float ceiling) {
  // The knee sits at 80 % of the ceiling; above it a tanh curve with slope 1 at
  // the knee approaches the ceiling without ever reaching it.
  const float knee = 0.8f * ceiling;
  const float room = ceiling - knee;
  for (float& s : samples) {
    const float magnitude = std::fabs(s);
    if (magnitude <= knee) continue;
    const float bent = knee + room * std::tanh((magnitude - knee) / room);
    s = std::copysign(bent, s);
  }
}

}  // namespace engine
