// How driver commands name things. PATH is a path of object names from a
// root of the active or the persistent scene ("Canvas/PlayPanel"), or
// "@Type": the first active object holding a component of that type, which
// may be followed by a path below it ("@PlayUIManager/Banner").
#pragma once

#include <string_view>

namespace engine {

class Component;
class GameObject;
class TypeInfo;
class World;

class DriverAddress {
 public:
  // Each throws a DriverError naming what was not found.
  static GameObject& Object(const World& world, std::string_view path);
  static const TypeInfo& Type(std::string_view name);
  static Component& ComponentOf(GameObject& object, const TypeInfo& type);
};

}  // namespace engine
