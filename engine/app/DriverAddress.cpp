/*
 * Turns the path and type names of a command into live references, throwing a DriverError rather
 * than handing back null. A plain path goes straight to the world's lookup. A path starting with
 * '@' resolves its type first, then a component of that type, then whatever path remains below
 * that component's object.
 */
#include "engine/app/DriverAddress.h"

#include <string>

#include "engine/app/DriverError.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace engine {

GameObject& DriverAddress::Object(const World& world, std::string_view path) {
  if (path.empty()) throw DriverError("missing path");
  if (path.front() != '@') {
    GameObject* found = world.FindPath(path);
    if (!found) throw DriverError("no object at '" + std::string(path) + "'");
    return *found;
  }
  size_t slash = path.find('/');
  // In "@PlayUIManager/Banner" the slash is at index 14, so the 13 characters after the '@' name
  // the type. Without a slash, npos takes everything after the '@'.
  const TypeInfo& type = Type(path.substr(1, slash == std::string_view::npos ? slash : slash - 1));
  Component* holder = world.FindObjectOfType(type);
  if (!holder) throw DriverError("no active object holds a " + type.name);
  if (slash == std::string_view::npos) return holder->gameObject();
  Transform* below = holder->transform().Find(path.substr(slash + 1));
  if (!below) throw DriverError("no object at '" + std::string(path) + "'");
  return below->gameObject();
}

const TypeInfo& DriverAddress::Type(std::string_view name) {
  const TypeInfo* type = name.empty() ? nullptr : TypeRegistry::Find(name);
  if (!type) throw DriverError("unknown type '" + std::string(name) + "'");
  return *type;
}

Component& DriverAddress::ComponentOf(GameObject& object, const TypeInfo& type) {
  Component* c = object.GetComponent(type);
  if (!c) throw DriverError("'" + object.path() + "' has no " + type.name);
  return *c;
}

}  // namespace engine
