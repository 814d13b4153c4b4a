/*
 * Reads a sound's JSON parameters and hands them to the effect or music renderer by their "kind",
 * putting the path in front of each error raised here.
 */
#include "engine/audio/Synth.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

PcmBuffer LoadSynthFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path + ": cannot open the sound file");
  std::ostringstream text;
  text << file.rdbuf();
  nlohmann::json params;
  try {
    params = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& error) {
    throw std::runtime_error(path + ": not valid JSON: " + error.what());
  }
  if (!params.is_object()) throw std::runtime_error(path + ": top level: must be an object");
  const auto kind = params.find("kind");
  if (kind == params.end()) throw std::runtime_error(path + ": kind: is missing (effect or music)");
  // A "kind" that is not a string compares unequal to both names and ends in the last error, with
  // no separate type check.
  if (*kind == "effect") return RenderEffect(params, path);
  if (*kind == "music") return RenderMusic(params, path);
  throw std::runtime_error(path + ": kind: must be \"effect\" or \"music\"");
}

}  // namespace engine
