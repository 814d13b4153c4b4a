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

// The steps of LoadSynthFile: the file read and its kind checked, then rendered.
nlohmann::json ReadSynthFile(const std::string& path);
PcmBuffer RenderSynth(const nlohmann::json& params, const std::string& path);
bool IsSynthMusic(const nlohmann::json& params);
// The sound's length without rendering it (a music loop's notes unread).
double SynthSeconds(const nlohmann::json& params, const std::string& path);

}  // namespace engine
