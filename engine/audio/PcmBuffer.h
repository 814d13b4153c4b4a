#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Rendered sound in memory: interleaved float samples in [-1, 1], mono or stereo.
// The synthesiser produces it, the WAV writer and the playback side consume it.
struct PcmBuffer {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const;
  float seconds() const;
  // Largest absolute sample value.
  float peak() const;
  // Scales so the peak becomes `target` (a silent buffer is left alone).
  void normalize(float target);
  // Leaves everything below the knee untouched and bends louder samples smoothly
  // towards `ceiling`, so summed voices never clip and never hard-square.
  void softLimit(float ceiling = 0.95f);
};

}  // namespace engine
