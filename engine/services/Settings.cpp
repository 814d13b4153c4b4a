#include "engine/services/Settings.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/Loader.h"

namespace engine {
namespace {
std::optional<nlohmann::json>& Cached() {
  static std::optional<nlohmann::json> cached;
  return cached;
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
        throw LoadError(*path + ": not valid JSON: " + e.what());
      }
      if (!cached->is_object()) throw LoadError(*path + ": expected an object");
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
    throw LoadError("settings.json: " + std::string(section) + "." + std::string(key) + " must be a string");
  return v->get<std::string>();
}

void Settings::Reload() { Cached().reset(); }

}  // namespace engine
