#pragma once

// The game's synthesiser: every effect and music loop is rendered from a parameter file
// under assets/audio, so each sound is our own. See docs/audio.md for the file format.

#include <string>

#include "engine/audio/PcmBuffer.h"
#include "engine/audio/SynthEffect.h"
#include "engine/audio/SynthMusic.h"
#include "engine/audio/WavWriter.h"

namespace engine {

// Reads a JSON file {"kind": "effect" | "music", ...} and renders it. Bad JSON and bad
// fields throw a DataError, an unreadable file a std::runtime_error; the message starts
// with the path.
PcmBuffer LoadSynthFile(const std::string& path);

}  // namespace engine
