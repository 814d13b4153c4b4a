#pragma once

#include <string>

#include "engine/audio/PcmBuffer.h"

namespace engine {

struct WavOptions {
  // When above 0, the sound is first scaled so its peak is this value.
  float normalizeTo = 0.0f;
};

// Writes 16-bit PCM WAV. A buffer louder than 0.95 is soft-limited on the way out, so a
// written file never clips. Throws std::runtime_error naming the path on failure.
void WriteWav(const PcmBuffer& buffer, const std::string& path, const WavOptions& options = {});

}  // namespace engine
