/*
 * Reads a named demo scene's JSON from the demo folder and has the world build its new scene from
 * it.
 */
#include "tests/demos/DemoScenes.h"

#include <nlohmann/json.hpp>

#include "engine/core/LoadError.h"
#include "engine/core/Loader.h"
#include "engine/core/World.h"
#include "engine/services/Assets.h"

namespace engine::demos {
namespace {

void Build(World& world, std::string_view name) {
  const std::string file = std::string(kFolder) + "/scenes/" + std::string(name) + ".json";
  nlohmann::json scene;
  try {
    scene = nlohmann::json::parse(Assets::ReadText(file));
  } catch (const std::exception& e) {
    // A failed read and a failed parse both end here, so either one names the file.
    throw LoadError(file + ": " + e.what());
  }
  Loader::LoadSceneJson(world, scene, file);
}

}  // namespace

void LoadScene(World& world, std::string_view name) { world.LoadSceneNow(name, &Build); }

}  // namespace engine::demos
