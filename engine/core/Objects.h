// Short forms of the World's object operations for component code, acting
// on the current World, and the cloning of object templates, which the
// loader builds and the world places and wakes.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Loader.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

// The pointer is not checked, so every helper below needs a current World; SceneManager, by
// contrast, copes without one.
inline World& CurrentWorld() { return *World::Current(); }

// A clone of the template at `position` (world), under `parent` or as a root
// of the active scene. A broken template is a LoadError that also stops the
// frame (World::NoteLoadFailure).
inline GameObject* Instantiate(World& world, std::string_view templateName, Vec3 position, float rotation = 0,
                               GameObject* parent = nullptr) {
  return Loader::Instantiate(world, templateName, parent, &position, rotation);
}
// A clone where the template places it.
inline GameObject* Instantiate(World& world, std::string_view templateName, GameObject* parent = nullptr) {
  return Loader::Instantiate(world, templateName, parent, nullptr, 0);
}
inline GameObject* Instantiate(std::string_view templateName, Vec3 position, float rotation = 0,
                               GameObject* parent = nullptr) {
  return Instantiate(CurrentWorld(), templateName, position, rotation, parent);
}
inline GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr) {
  return Instantiate(CurrentWorld(), templateName, parent);
}
inline void Destroy(GameObject& go) { CurrentWorld().Destroy(go); }
inline void Destroy(Component& c) { CurrentWorld().Destroy(c); }
inline void DestroyImmediate(GameObject& go) { CurrentWorld().DestroyImmediate(go); }
inline void DontDestroyOnLoad(GameObject& go) { CurrentWorld().DontDestroyOnLoad(go); }
inline GameObject* FindWithTag(std::string_view tag) { return CurrentWorld().FindWithTag(tag); }
inline std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  return CurrentWorld().FindGameObjectsWithTag(tag);
}
template <class T>
T* FindObjectOfType() {
  return CurrentWorld().FindObjectOfType<T>();
}

}  // namespace engine
