/*
 * Hands scene loads to a World along with Loader::LoadScene, the function that builds the scene;
 * without a current World, loading by name alone does nothing.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Loader.h"
#include "engine/core/World.h"

namespace engine {

void SceneManager::LoadScene(std::string_view name) {
  if (World* w = World::Current()) LoadScene(*w, name);
}

void SceneManager::LoadScene(World& world, std::string_view name) { world.LoadScene(name, &Loader::LoadScene); }

void SceneManager::LoadSceneNow(World& world, std::string_view name) { world.LoadSceneNow(name, &Loader::LoadScene); }

const std::string& SceneManager::ActiveSceneName() {
  // Static because the returned reference must outlive the call.
  static const std::string none;
  World* w = World::Current();
  return w ? w->activeSceneName() : none;
}

}  // namespace engine
