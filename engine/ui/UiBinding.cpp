/*
 * Connects a UI element to a component method by name and calls it later. Make (from code) and
 * Load (from JSON) look up the type and method and check the argument up front, throwing
 * FieldError on a mismatch. Call then finds the component anew at each use, either on the stored
 * target or in the current world, and logs an error if there is none.
 */
#include "engine/ui/UiBinding.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

std::string ArgText(const Arg& a) {
  switch (a.kind) {
    case ArgKind::None: return "";
    case ArgKind::Int: return std::to_string(a.i);
    case ArgKind::Float: return FormatFloat(a.f);
    case ArgKind::Bool: return a.b ? "true" : "false";
    case ArgKind::String: return "\"" + a.s + "\"";
  }
  return "";
}

// Make and Load store the address of the result, so the registry entry must outlive the bindings.
const TypeInfo& FindType(std::string_view name) {
  const TypeInfo* type = TypeRegistry::Find(name);
  if (!type) throw FieldError("unknown component type '" + std::string(name) + "'");
  return *type;
}

}  // namespace

const MethodInfo& UiBinding::FindMethod(const TypeInfo& type, std::string_view method) {
  const MethodInfo* m = type.findMethod(method);
  if (!m) throw FieldError(type.name + " has no method '" + std::string(method) + "'");
  // Routines are refused because Call runs a method as one plain call.
  if (m->isRoutine()) throw FieldError(type.name + "." + std::string(method) + " is a timed sequence, not a method");
  return *m;
}

// Settles the argument in order: a given one must convert to the method's kind, a method without
// argument needs none, and a Float method in a value binding sets passesValue to receive the
// element's value. Anything else is an error.
Arg UiBinding::CheckArg(const MethodInfo& m, const nlohmann::json* arg, bool valueBinding, bool& passesValue) {
  passesValue = false;
  if (arg) {
    try {
      return Arg::FromJson(m.arg, *arg);
    } catch (const FieldError& e) {
      throw FieldError(m.name + " " + (m.arg == ArgKind::None ? "takes no argument" : e.what()));
    }
  }
  if (m.arg == ArgKind::None) return Arg::None();
  if (valueBinding && m.arg == ArgKind::Float) {
    passesValue = true;
    return Arg::None();
  }
  throw FieldError(m.name + " needs an \"arg\" of type " + ArgKindName(m.arg));
}

UiBinding UiBinding::Make(GameObject& target, std::string_view component, std::string_view method,
                          std::optional<Arg> arg) {
  UiBinding b;
  b.component = &FindType(component);
  b.method = &FindMethod(*b.component, method);
  if (!target.GetComponent(*b.component))
    throw FieldError("object '" + target.path() + "' has no " + b.component->name);
  Arg given = arg.value_or(Arg::None());
  // Kinds must match exactly, with no conversion: an Int given to a Float method throws. An
  // omitted argument counts as None.
  if (given.kind != b.method->arg)
    throw FieldError(b.method->name + " takes " + ArgKindName(b.method->arg) + ", not " + ArgKindName(given.kind));
  b.target = &target;
  b.arg = std::move(given);
  return b;
}

void UiBinding::Load(UiBinding& v, const nlohmann::json& j, FieldLoad& ctx, bool valueBinding) {
  if (!j.is_object()) throw FieldError("expected {\"target\", \"component\", \"method\"[, \"arg\"]}");
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "method" && key != "arg")
      throw FieldError("unknown key '" + key + "' in a binding");
  for (const char* key : {"component", "method"})
    if (!j.contains(key) || !j[key].is_string())
      throw FieldError(std::string("a binding needs \"") + key + "\" (a string)");
  if (j.contains("target") && !j["target"].is_string()) throw FieldError("a binding's \"target\" is a path (a string)");
  // Starts from a blank binding, so a reload keeps no old target or flags.
  v = UiBinding{};
  v.component = &FindType(j["component"].get<std::string>());
  v.method = &FindMethod(*v.component, j["method"].get<std::string>());
  v.arg = CheckArg(*v.method, j.contains("arg") ? &j["arg"] : nullptr, valueBinding, v.passesValue);
  const TypeInfo* type = v.component;
  if (!j.contains("target")) {
    v.inScene = true;
    return;
  }
  // The target may not exist yet, so its component is checked when the reference resolves. The
  // callback holds v by reference: the binding must stay at the same address until then.
  ctx.deferReference(j["target"].get<std::string>(), [&v, type](GameObject& target) {
    if (!target.GetComponent(*type)) throw FieldError("object '" + target.path() + "' has no " + type->name);
    v.target = &target;
  });
}

// Looks the component up at each call instead of caching it, because the object or component can
// disappear between uses. Without a current world the scene lookup finds nothing and the call
// fails with a log entry.
bool UiBinding::Call(const Arg& a) const {
  Component* c = nullptr;
  if (inScene) {
    World* world = World::Current();
    c = world && component ? world->FindObjectOfType(*component) : nullptr;
  } else {
    GameObject* go = target.get();
    c = go && component ? go->GetComponent(*component) : nullptr;
  }
  if (!c || !method) {
    Log::Error("UI binding " + Describe() + (inScene ? ": no such component in the scene" : ": the target is gone"));
    return false;
  }
  method->call(*c, a);
  return true;
}

// Must cope with half-filled bindings, since Call uses it for its error message: missing parts
// print as "none" or "?".
std::string UiBinding::Describe() const {
  std::string where = inScene ? std::string("scene") : target ? target->path() : std::string("none");
  std::string what = (component ? component->name : "?") + "." + (method ? method->name : "?");
  return where + ":" + what + "(" + (passesValue ? "value" : ArgText(arg)) + ")";
}

}  // namespace engine
