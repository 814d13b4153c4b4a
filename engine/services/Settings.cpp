#include "engine/services/Settings.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/services/Assets.h"

namespace engine {
namespace {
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
      cached = nlohmann::json::object();
    } else {
      try {
        cached = nlohmann::json::parse(Assets::ReadText(*path));
      } catch (const nlohmann::json::exception& e) {
        throw SettingsError(*path + ": not valid JSON: " + e.what());
      }
      if (!cached->is_object()) throw SettingsError(*path + ": expected an object");
    }
  }
  return *cached;
}

std::string Settings::String(std::string_view section, std::string_view key, std::string_view fallback) {
  const auto& doc = Get();
  auto s = doc.find(std::string(section));
  if (s == doc.end() || !s->is_object()) return std::string(fallback);
  auto v = s->find(std::string(key));
  if (v == s->end()) return std::string(fallback);
  if (!v->is_string())
    throw SettingsError("settings.json: " + std::string(section) + "." + std::string(key) + " must be a string");
  return v->get<std::string>();
}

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

void Settings::Reload() {
  Cached().reset();
  Documents().clear();
  ++ReloadCount();
}

int Settings::Generation() { return ReloadCount(); }

}  // namespace engine
