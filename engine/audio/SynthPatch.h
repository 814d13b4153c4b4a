#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/SynthFields.h"
#include "engine/audio/SynthVoice.h"

namespace engine {

// A sound made of one or more voices heard together: either a single voice's fields, or
// {"layers": [voice, ...], "volume": v}. Effects and music instruments are both patches.
class SynthPatch {
 public:
  // Reads the patch from `fields`; the caller finishes the reader.
  static SynthPatch parse(SynthFields& fields, bool allowSteps);

  // One note of every layer at `frequency` (0: each layer's own pitch), mixed.
  std::vector<float> renderNote(double frequency, double gate, std::uint32_t seed, double sampleRate) const;
  // The whole patch as an effect: each layer plays its steps, or one natural note.
  std::vector<float> renderEffect(double sampleRate) const;
  // Length in seconds of renderEffect's result.
  double effectSeconds() const;

 private:
  static void mixInto(std::vector<float>& out, const std::vector<float>& in, std::size_t at, float gain);

  std::vector<SynthVoice> layers_;
  double volume_ = 1.0;
};

}  // namespace engine
