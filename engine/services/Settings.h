// The game's settings file, assets/settings.json: store addresses, advertising
// identifiers' behaviour in the simulation, and the like. Read once.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/services/DataError.h"

namespace engine {

// A missing or malformed settings document, naming the file and the field.
class SettingsError : public DataError {
 public:
  using DataError::DataError;
};

class Settings {
 public:
  // The whole document; an empty object when the file does not exist.
  // A file that is not valid JSON is a SettingsError naming it.
  static const nlohmann::json& Get();
  // A string at "section.key", or `fallback` when absent; a value of another type is a SettingsError.
  static std::string String(std::string_view section, std::string_view key, std::string_view fallback = {});
  // Another settings document of the asset folder, such as "stages.json":
  // read once per folder; a missing or malformed file is a SettingsError naming it.
  static const nlohmann::json& Document(std::string_view file);
  static void Reload();
  // Counts the reloads, so that what is built from a document can tell it is stale.
  static int Generation();
};

}  // namespace engine
