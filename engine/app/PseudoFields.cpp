/*
 * Reads and writes a fixed set of an object's own values as text, by name. Reading formats the
 * value straight from the object or its Transform; writing parses and checks the text before it
 * calls a setter. Unknown names, unfit values and writes to a read-only name throw a DriverError.
 */
#include "engine/app/PseudoFields.h"

#include "engine/app/DriverError.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Keep this list in step with Names() and the branches of Get and Set: a name added only here
// passes Has, yet Get and Set throw for it.
constexpr std::string_view kNames[] = {"name", "tag", "active", "activeInHierarchy", "position", "rotation", "scale"};

bool ParseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  // The message can name the field outright because only the active branch of Set calls this.
  throw DriverError("active: expected true or false");
}

// Two numbers are enough: z keeps its initial 0, so "1 2" gives {1, 2, 0} and not the object's
// present z. One number or none throws.
Vec3 ParseVec3(std::string_view name, std::string_view text) {
  float v[3] = {0, 0, 0};
  int n = ParseFloats(text, v, 3);
  if (n != 2 && n != 3) throw DriverError(std::string(name) + ": expected x y z");
  for (float f : v)
    if (!IsFieldNumber(f)) throw DriverError(std::string(name) + ": " + kFieldNumberRule);
  return {v[0], v[1], v[2]};
}

}  // namespace

bool PseudoFields::Has(std::string_view name) {
  for (auto n : kNames)
    if (n == name) return true;
  return false;
}

const char* PseudoFields::Names() { return "name, tag, active, activeInHierarchy, position, rotation, scale"; }

std::string PseudoFields::Get(const GameObject& object, std::string_view name) {
  const Transform& t = object.transform();
  if (name == "name") return EscapeLine(object.name);
  if (name == "tag") return EscapeLine(object.tag());
  if (name == "active") return object.activeSelf() ? "true" : "false";
  if (name == "activeInHierarchy") return object.activeInHierarchy() ? "true" : "false";
  if (name == "position") return FormatVec(t.position());
  if (name == "rotation") return FormatFloat(t.rotation());
  if (name == "scale") return FormatVec(t.localScale());
  throw DriverError("objects answer only " + std::string(Names()) + ", not '" + std::string(name) + "'");
}

void PseudoFields::Set(GameObject& object, std::string_view name, std::string_view value) {
  Transform& t = object.transform();
  if (name == "name") {
    if (value.empty()) throw DriverError("name: an object needs a name");
    object.name = std::string(value);
  } else if (name == "tag") {
    object.SetTag(std::string(value));
  } else if (name == "active") {
    object.SetActive(ParseBool(value));
  } else if (name == "position") {
    t.SetPosition(ParseVec3(name, value));
  } else if (name == "rotation") {
    float degrees = 0;
    // The range check runs only once parsing has succeeded, and a throw here leaves the rotation
    // as it was.
    if (!ParseFloat(value, degrees) || !IsFieldNumber(degrees))
      throw DriverError(std::string("rotation: expected degrees, ") + kFieldNumberRule);
    t.SetRotation(degrees);
  } else if (name == "scale") {
    t.SetLocalScale(ParseVec3(name, value));
  } else if (name == "activeInHierarchy") {
    throw DriverError("activeInHierarchy is read-only: set active");
  } else {
    throw DriverError("objects answer only " + std::string(Names()) + ", not '" + std::string(name) + "'");
  }
}

}  // namespace engine
