// Builds objects from JSON templates and scenes (docs/data-formats.md).
// Every fault in a file is a LoadError naming the file, the object path and
// the field; nothing is silently defaulted.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/LoadError.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class World;

class Loader {
 public:
  // Builds the template under `parent` (or as a root of the active scene), at
  // `position` (world) when given, then activates it.
  static GameObject* Instantiate(World& world, std::string_view templateName, GameObject* parent, const Vec3* position,
                                 float rotation);
  static void LoadScene(World& world, std::string_view sceneName);
  // Builds the objects of a scene document (already parsed) into the active scene.
  static void LoadSceneJson(World& world, const nlohmann::json& scene, const std::string& file);
  // Parsed template by resource name, cached after the first load.
  static const nlohmann::json& TemplateJson(std::string_view name, std::string* file = nullptr);
  static void ClearCache();
};

}  // namespace engine
