/*
 * Reads and writes fields named by dotted paths. A path is split into names, all but the last are
 * followed from object to object by Walk, and the last is read or written at the Place it ends on.
 * Class-wide paths differ only in their first step, which FromStatic takes from the type instead
 * of from a component. Every step that cannot be taken throws a DriverError.
 */
#include "engine/app/FieldPath.h"

#include "engine/app/DriverError.h"
#include "engine/app/PseudoFields.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// "Panel.Text.text" gives Panel, Text, text. An empty name is refused, which covers an empty path,
// a leading or trailing dot and two dots in a row, so the result holds at least one name and Walk
// may use names.back().
std::vector<std::string> FieldPath::Split(std::string_view path) {
  std::vector<std::string> names;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    std::string_view name = path.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (name.empty()) throw DriverError("malformed field '" + std::string(path) + "'");
    names.emplace_back(name);
    if (dot == std::string_view::npos) return names;
    start = dot + 1;
  }
}

// Only fields with a deref function can be followed; a reference that is null is reported as none.
Object& FieldPath::Follow(Component& from, const std::string& name) {
  const FieldInfo* field = from.type().findField(name);
  if (!field) throw DriverError(from.type().name + " has no field '" + name + "'");
  if (!field->deref) throw DriverError(from.type().name + "." + name + " is not a reference");
  Object* target = field->deref(from);
  if (!target) throw DriverError(from.type().name + "." + name + " is none");
  return *target;
}

Object& FieldPath::FromStatic(const TypeInfo& type, const std::string& name) {
  const StaticFieldInfo* field = type.findStatic(name);
  if (!field) throw DriverError(type.name + " has no class-wide field '" + name + "'");
  if (!field->deref) throw DriverError(type.name + "." + name + " is not a reference");
  Object* target = field->deref();
  if (!target) throw DriverError(type.name + "." + name + " is none");
  return *target;
}

// Follows names from `first` up to, but not including, the last. With "Panel.Text.text", the field
// Panel leads from the component to an object, the type name Text picks that object's component,
// and text is left as the place's name. From a component the next name must be a reference field;
// pseudo-fields are accepted only as the last name.
FieldPath::Place FieldPath::Walk(Object& start, const std::vector<std::string>& names, size_t first) {
  Object* at = &start;
  for (size_t i = first; i + 1 < names.size(); ++i) {
    if (auto* c = dynamic_cast<Component*>(at)) {
      at = &Follow(*c, names[i]);
      continue;
    }
    auto* object = dynamic_cast<GameObject*>(at);
    if (!object) throw DriverError("'" + names[i] + "' cannot be followed");
    const TypeInfo* type = TypeRegistry::Find(names[i]);
    Component* held = type ? object->GetComponent(*type) : nullptr;
    if (!held) throw DriverError("'" + object->path() + "' has no component '" + names[i] + "' to follow");
    at = held;
  }
  Place place;
  place.name = names.back();
  if (auto* c = dynamic_cast<Component*>(at)) {
    place.component = c;
    // The owning object is kept as well, because a last name that is no described field falls back
    // to that object's pseudo-fields.
    place.object = &c->gameObject();
  } else {
    place.object = dynamic_cast<GameObject*>(at);
    if (!place.object) throw DriverError("'" + place.name + "' cannot be read");
  }
  return place;
}

std::string FieldPath::Read(const Place& place) {
  if (place.component) {
    if (const FieldInfo* field = place.component->type().findField(place.name)) return field->print(*place.component);
    // A described field wins over a pseudo-field of the same name. Testing Has here makes an
    // unknown name fail with the component's type in the message; for a bare object PseudoFields
    // raises the error itself.
    if (!PseudoFields::Has(place.name))
      throw DriverError(place.component->type().name + " has no field '" + place.name + "'");
  }
  return PseudoFields::Get(*place.object, place.name);
}

void FieldPath::Write(const Place& place, std::string_view value) {
  if (place.component) {
    if (const FieldInfo* field = place.component->type().findField(place.name)) {
      try {
        field->parse(*place.component, value);
      } catch (const FieldError& e) {
        // Parsing errors do not say which field was meant, so the type and field name are put in
        // front.
        throw DriverError(place.component->type().name + "." + place.name + ": " + e.what());
      }
      return;
    }
    if (!PseudoFields::Has(place.name))
      throw DriverError(place.component->type().name + " has no field '" + place.name + "'");
  }
  PseudoFields::Set(*place.object, place.name, value);
}

std::string FieldPath::Get(Component& start, std::string_view path) { return Read(Walk(start, Split(path), 0)); }

void FieldPath::Set(Component& start, std::string_view path, std::string_view value) {
  Write(Walk(start, Split(path), 0), value);
}

std::string FieldPath::GetStatic(const TypeInfo& type, std::string_view path) {
  auto names = Split(path);
  // The first name has been used up by FromStatic, so the walk starts at index 1. A single name is
  // the class-wide field itself, with no pseudo-fields to fall back on.
  if (names.size() > 1) return Read(Walk(FromStatic(type, names[0]), names, 1));
  const StaticFieldInfo* field = type.findStatic(names[0]);
  if (!field) throw DriverError(type.name + " has no class-wide field '" + names[0] + "'");
  return field->print();
}

void FieldPath::SetStatic(const TypeInfo& type, std::string_view path, std::string_view value) {
  auto names = Split(path);
  if (names.size() > 1) return Write(Walk(FromStatic(type, names[0]), names, 1), value);
  const StaticFieldInfo* field = type.findStatic(names[0]);
  if (!field) throw DriverError(type.name + " has no class-wide field '" + names[0] + "'");
  try {
    field->parse(value);
  } catch (const FieldError& e) {
    throw DriverError(type.name + "." + names[0] + ": " + e.what());
  }
}

}  // namespace engine
