#include "engine/audio/Synth.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/services/DataError.h"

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
    throw DataError(path + ": not valid JSON: " + error.what());
  }
  if (!params.is_object()) throw DataError(path + ": top level: must be an object");
  const auto kind = params.find("kind");
  if (kind == params.end()) throw DataError(path + ": kind: is missing (effect or music)");
  if (*kind == "effect") return RenderEffect(params, path);
  if (*kind == "music") return RenderMusic(params, path);
  throw DataError(path + ": kind: must be \"effect\" or \"music\"");
}

}  // namespace engine
