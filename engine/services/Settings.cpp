/*
 * Parses the JSON settings documents on first use and keeps them until Reload. Section objects
 * record which keys the code reads, and the first successful Get checks the whole of settings.json
 * against that record, so sections must be declared before it or the file's use of them is
 * refused. Documents read by name are only required to be objects. References handed out by Get
 * and Document point into the caches here.
 */
#include "engine/services/Settings.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/services/Assets.h"
#include "engine/services/DataError.h"

namespace engine {
namespace {

using Keys = std::map<std::string, Settings::Kind, std::less<>>;

// Built on first call because Section objects register during static initialisation, whose order
// between source files is not fixed; a plain global map might not exist yet.
std::map<std::string, Keys, std::less<>>& Sections() {
  static std::map<std::string, Keys, std::less<>> sections;
  return sections;
}

const char* Expected(Settings::Kind kind) {
  switch (kind) {
    case Settings::Kind::Text: return "expected a text";
    case Settings::Kind::Flag: return "expected true or false";
    case Settings::Kind::Number: return "expected a number from -1000000 to 1000000";
  }
  return "";
}

bool Holds(const nlohmann::json& value, Settings::Kind kind) {
  switch (kind) {
    case Settings::Kind::Text: return value.is_string();
    case Settings::Kind::Flag: return value.is_boolean();
    case Settings::Kind::Number:
      // The type test comes first since get<double>() throws on a text. The limit itself passes:
      // 1000000 is accepted, 1000001 is not.
      return value.is_number() && std::isfinite(value.get<double>()) &&
             std::fabs(value.get<double>()) <= kLargestDataNumber;
  }
  return false;
}

// Every section and key against what the game's code declared it reads.
void Check(const nlohmann::json& doc, const std::string& file) {
  if (!doc.is_object()) throw SettingsError(file + ": expected an object");
  for (const auto& [name, section] : doc.items()) {
    auto declared = Sections().find(name);
    if (declared == Sections().end()) throw SettingsError(file + ": " + name + ": unknown section");
    if (!section.is_object()) throw SettingsError(file + ": " + name + ": expected an object of settings");
    for (const auto& [key, value] : section.items()) {
      auto kind = declared->second.find(key);
      if (kind == declared->second.end()) throw SettingsError(file + ": " + name + "." + key + ": unknown key");
      if (!Holds(value, kind->second))
        throw SettingsError(file + ": " + name + "." + key + ": " + Expected(kind->second));
    }
  }
}

// Empty means not read yet, which differs from holding an empty object, the result for a missing
// file.
std::optional<nlohmann::json>& Cached() {
  static std::optional<nlohmann::json> cached;
  return cached;
}
// Keyed by the resolved path, so a test that points the engine at another
// asset folder reads that folder's document.
std::map<std::string, nlohmann::json>& Documents() {
  static std::map<std::string, nlohmann::json> documents;
  return documents;
}
}  // namespace

const nlohmann::json& Settings::Get() {
  auto& cached = Cached();
  if (!cached) {
    auto path = Assets::Find("settings.json");
    if (!path) {
      // The absence is remembered too, so a file added later is noticed only after Reload.
      cached = nlohmann::json::object();
    } else {
      nlohmann::json doc;
      try {
        doc = nlohmann::json::parse(Assets::ReadText(*path));
      } catch (const nlohmann::json::exception& e) {
        throw SettingsError(*path + ": not valid JSON: " + e.what());
      }
      Check(doc, *path);  // before it is kept: a later read must not find it unchecked
      cached = std::move(doc);
    }
  }
  return *cached;
}

Settings::Section::Section(std::string name, std::vector<std::pair<std::string, Kind>> keys) {
  // Finds or creates the section, so two declarations of one name merge their keys; for a key
  // declared twice the later kind wins.
  Keys& section = Sections()[std::move(name)];
  for (auto& [key, kind] : keys) section[std::move(key)] = kind;
}

std::string Settings::String(std::string_view section, std::string_view key, std::string_view fallback) {
  const auto& doc = Get();
  auto s = doc.find(std::string(section));
  if (s == doc.end() || !s->is_object()) return std::string(fallback);
  auto v = s->find(std::string(key));
  if (v == s->end()) return std::string(fallback);
  // Still reachable after Check, which accepts a Flag or Number key that was declared as such.
  if (!v->is_string())
    throw SettingsError("settings.json: " + std::string(section) + "." + std::string(key) + " must be a string");
  return v->get<std::string>();
}

// The path is resolved on every call, but parsing happens once per path. A failed read stores
// nothing, so the next call tries again. Map entries stay in place as others are added, keeping
// earlier references valid.
const nlohmann::json& Settings::Document(std::string_view file) {
  auto path = Assets::Find(file);
  if (!path) throw SettingsError(std::string(file) + ": no such settings file in the assets");
  auto& documents = Documents();
  if (auto found = documents.find(*path); found != documents.end()) return found->second;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(Assets::ReadText(*path));
  } catch (const nlohmann::json::exception& e) {
    throw SettingsError(*path + ": not valid JSON: " + e.what());
  }
  if (!doc.is_object()) throw SettingsError(*path + ": expected an object");
  return documents.emplace(*path, std::move(doc)).first->second;
}

namespace {
int& ReloadCount() {
  static int count = 0;
  return count;
}
}  // namespace

// References obtained earlier from Get or Document dangle after this. Declared sections stay, and
// the next Get checks the file against them again.
void Settings::Reload() {
  Cached().reset();
  Documents().clear();
  ++ReloadCount();
}

int Settings::Generation() { return ReloadCount(); }

}  // namespace engine
