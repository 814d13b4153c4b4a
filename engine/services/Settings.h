// The game's settings file, assets/settings.json: store addresses, advertising
// identifiers' behaviour in the simulation, and the like. Read once.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/DataError.h"

namespace engine {

// A missing or malformed settings document, naming the file and the field.
class SettingsError : public DataError {
 public:
  using DataError::DataError;
};

class Settings {
 public:
  // What a key of settings.json holds: a text, true or false, or a number
  // within ±1,000,000.
  enum class Kind { Text, Flag, Number };
  // A section of settings.json and its keys, declared once by the code that
  // reads it, from a static object (as components register their types):
  //   const engine::Settings::Section kStore{"store", {{"host", engine::Settings::Kind::Text}}};
  // The file is checked whole when it is first read: a section nobody
  // declared or that is not an object, a key its section does not declare and
  // a value of another kind are each a SettingsError naming the field.
  struct Section {
    Section(std::string name, std::vector<std::pair<std::string, Kind>> keys);
  };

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
