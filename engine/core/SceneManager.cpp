/*
 * Forwards to the current World; without one, loading does nothing and the active scene's name is
 * empty.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/World.h"

namespace engine {

void SceneManager::LoadScene(std::string_view name) {
  if (World* w = World::Current()) w->LoadScene(name);
}

const std::string& SceneManager::ActiveSceneName() {
  static const std::string none;
  World* w = World::Current();
  return w ? w->activeSceneName() : none;
}

}  // namespace engine
