// Short forms of the World's object operations for component code, acting
// on the current World.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

// The pointer is not checked, so every helper below needs a current World; SceneManager, by
// contrast, copes without one.
inline World& CurrentWorld() { return *World::Current(); }

// parent comes after rotation, so placing under a parent needs the rotation spelled out:
// Instantiate(name, pos, 0, &go).
inline GameObject* Instantiate(std::string_view templateName, Vec3 position, float rotation = 0,
                               GameObject* parent = nullptr) {
  return CurrentWorld().Instantiate(templateName, position, rotation, parent);
}
// Chosen when no position is given. A parent can directly follow the name, as a GameObject pointer
// does not convert to Vec3.
inline GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr) {
  return CurrentWorld().Instantiate(templateName, parent);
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
