// The one description of each component type: its name, base, fields and the
// methods and timed sequences that can be called by name. The loader, delayed
// calls, control bindings and the automation driver all use it.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Object;
class FieldLoad;

enum class ValueKind { Int, Float, Bool, String, Vec2, Vec3, Color, Enum, ObjectRef, ComponentRef, Asset, List };
enum class ArgKind { None, Int, Float, String, Bool };

const char* ArgKindName(ArgKind kind);

// An argument of a by-name call.
struct Arg {
  ArgKind kind = ArgKind::None;
  int i = 0;
  float f = 0;
  bool b = false;
  std::string s;

  static Arg None() { return {}; }
  static Arg Int(int v) {
    Arg a;
    a.kind = ArgKind::Int;
    a.i = v;
    return a;
  }
  static Arg Float(float v) {
    Arg a;
    a.kind = ArgKind::Float;
    a.f = v;
    return a;
  }
  static Arg Bool(bool v) {
    Arg a;
    a.kind = ArgKind::Bool;
    a.b = v;
    return a;
  }
  static Arg String(std::string v) {
    Arg a;
    a.kind = ArgKind::String;
    a.s = std::move(v);
    return a;
  }
  // Parses text as the given kind; throws FieldError when it does not fit.
  static Arg Parse(ArgKind kind, std::string_view text);
  static Arg FromJson(ArgKind kind, const nlohmann::json& value);
};

// A value that does not fit its field; the loader adds file, object and field.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct FieldInfo {
  std::string name;
  ValueKind kind;
  std::string detail;  // referenced component type, asset kind or enum names
  std::function<void(Component&, const nlohmann::json&, FieldLoad&)> load;
  std::function<std::string(const Component&)> print;
  std::function<void(Component&, std::string_view)> parse;
  // For references: the target object or component, followed by dotted fields.
  std::function<Object*(const Component&)> deref;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;        // a plain method
  std::function<Routine(Component&, const Arg&)> routine;  // a timed sequence
  bool isRoutine() const { return static_cast<bool>(routine); }
};

// A class-wide field ("static GameManager CurrentStage").
struct StaticFieldInfo {
  std::string name;
  ValueKind kind;
  std::function<std::string()> print;
  std::function<void(std::string_view)> parse;
  std::function<Object*()> deref;
};

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<StaticFieldInfo> statics;

  bool isA(const TypeInfo& other) const;
  // These search the base types too.
  const FieldInfo* findField(std::string_view field) const;
  const MethodInfo* findMethod(std::string_view method) const;
  const StaticFieldInfo* findStatic(std::string_view field) const;
};

class TypeRegistry {
 public:
  static void Add(const TypeInfo& type);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

}  // namespace engine
