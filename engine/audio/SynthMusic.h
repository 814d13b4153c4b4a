#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/PcmBuffer.h"

namespace engine {

// Renders a music loop (stereo, 44.1 kHz) from a note pattern file; docs/audio.md
// describes the format. The result is exactly bars x beatsPerBar beats long and loops
// without a seam: whatever rings past the end is folded back onto the start, where the
// next pass of the loop would hear it. Bad fields throw std::runtime_error naming
// `source` and the field.
PcmBuffer RenderMusic(const nlohmann::json& pattern, const std::string& source = "music");

// How long the loop RenderMusic would render lasts: every field is checked
// as RenderMusic checks it, and nothing is rendered.
double MusicSeconds(const nlohmann::json& pattern, const std::string& source = "music");

}  // namespace engine
