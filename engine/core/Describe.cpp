/*
 * Links references to their text form: a path is looked up in the current world, and an object or
 * component is turned back into a path.
 */
#include "engine/core/Describe.h"

#include "engine/core/World.h"

namespace engine {

GameObject* FindObjectByPathInWorld(std::string_view path) {
  World* w = World::Current();
  return w ? w->FindPath(path) : nullptr;
}

std::string ReferencePath(const Object* target) {
  if (!target) return "none";
  if (auto* go = dynamic_cast<const GameObject*>(target)) return go->path();
  // A component adds its type after a colon, as in "Canvas/Coins:Text".
  if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject().path() + ":" + c->type().name;
  return "?";
}

}  // namespace engine
