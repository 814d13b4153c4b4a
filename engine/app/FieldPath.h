// The FIELD of a driver command: a described field of a component, or dotted
// to follow references: "CoinsText.text" reads the text of the Text that the
// reference field CoinsText points at. After a reference to an object, the
// next name is one of the object's pseudo-fields (PseudoFields) or the type
// of one of its components ("Panel.Text.text"). A last name that is no
// described field reads the pseudo-field of the component's object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Object;
class TypeInfo;

class FieldPath {
 public:
  // Each throws a DriverError naming the step that failed; a set that fails changes nothing.
  static std::string Get(Component& start, std::string_view path);
  static void Set(Component& start, std::string_view path, std::string_view value);
  // Class-wide fields, which may be followed by dots the same way.
  static std::string GetStatic(const TypeInfo& type, std::string_view path);
  static void SetStatic(const TypeInfo& type, std::string_view path, std::string_view value);

 private:
  // Where the last name of a path is read: a component or a bare object.
  struct Place {
    Component* component = nullptr;
    GameObject* object = nullptr;
    std::string name;
  };
  static std::vector<std::string> Split(std::string_view path);
  static Place Walk(Object& start, const std::vector<std::string>& names, size_t first);
  static Object& Follow(Component& from, const std::string& name);
  static Object& FromStatic(const TypeInfo& type, const std::string& name);
  static std::string Read(const Place& place);
  static void Write(const Place& place, std::string_view value);
};

}  // namespace engine
