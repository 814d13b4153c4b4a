/*
 * Reads a sound's parameter file and sends it to the effect or the music renderer by its kind.
 * ReadSynthFile does the checks that both share, and the functions that take params rely on them;
 * AudioClip calls the steps one by one to get the length before it renders.
 */
#include "engine/audio/Synth.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/services/DataError.h"

namespace engine {

nlohmann::json ReadSynthFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open the sound file");
  std::ostringstream text;
  text << file.rdbuf();
  nlohmann::json params;
  try {
    params = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& error) {
    throw DataError(path + ": not valid JSON: " + error.what());
  }
  if (!params.is_object()) throw DataError(path + ": top level: must be an object");
  const auto kind = params.find("kind");
  if (kind == params.end()) throw DataError(path + ": kind: is missing (effect or music)");
  // A kind that is not a string equals neither name, so it is refused here as well.
  if (*kind != "effect" && *kind != "music") throw DataError(path + ": kind: must be \"effect\" or \"music\"");
  return params;
}

// at() throws when kind is missing, which ReadSynthFile has already ruled out.
bool IsSynthMusic(const nlohmann::json& params) { return params.at("kind") == "music"; }

PcmBuffer RenderSynth(const nlohmann::json& params, const std::string& path) {
  return IsSynthMusic(params) ? RenderMusic(params, path) : RenderEffect(params, path);
}

double SynthSeconds(const nlohmann::json& params, const std::string& path) {
  return IsSynthMusic(params) ? MusicSeconds(params, path) : EffectSeconds(params, path);
}

PcmBuffer LoadSynthFile(const std::string& path) { return RenderSynth(ReadSynthFile(path), path); }

}  // namespace engine
