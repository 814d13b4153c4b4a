/*
 * Describes component types at run time and converts event arguments. Types register by name, and
 * a lookup returns the TypeInfo, whose members are then searched from the type itself up through
 * its bases. Arg values are read from text or JSON by a declared kind, and a mismatch throws
 * FieldError, leaving the caller to add the location.
 */
#include "engine/core/TypeInfo.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {
namespace {

// Created on first use, so a type can register during static initialisation, whatever order the
// source files start in.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}

}  // namespace

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Bool: return "bool";
  }
  return "?";
}

// Strict: the whole text must fit the kind, so an empty text fails for a number, and only the
// exact words true and false make a Bool.
Arg Arg::Parse(ArgKind kind, std::string_view text) {
  switch (kind) {
    case ArgKind::None:
      if (!text.empty()) throw FieldError("takes no argument");
      return None();
    case ArgKind::Int: {
      int v = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      // from_chars stops at the first character it cannot use; without the end check "12x" would
      // pass as 12.
      if (ec != std::errc() || end != text.data() + text.size()) throw FieldError("expected an int");
      return Int(v);
    }
    case ArgKind::Float: {
      float v = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || end != text.data() + text.size()) throw FieldError("expected a float");
      return Float(v);
    }
    case ArgKind::Bool:
      if (text == "true") return Bool(true);
      if (text == "false") return Bool(false);
      throw FieldError("expected true or false");
    case ArgKind::String: return String(std::string(text));
  }
  return None();
}

// Does not convert between JSON types: "3" in quotes is no number. A Float does accept the integer
// 3.
Arg Arg::FromJson(ArgKind kind, const nlohmann::json& value) {
  switch (kind) {
    case ArgKind::None:
      if (!value.is_null()) throw FieldError("takes no argument");
      return None();
    case ArgKind::Int:
      if (!value.is_number_integer()) throw FieldError("expected an int argument");
      return Int(value.get<int>());
    case ArgKind::Float:
      if (!value.is_number()) throw FieldError("expected a number argument");
      return Float(value.get<float>());
    case ArgKind::Bool:
      if (!value.is_boolean()) throw FieldError("expected a boolean argument");
      return Bool(value.get<bool>());
    case ArgKind::String:
      if (!value.is_string()) throw FieldError("expected a string argument");
      return String(value.get<std::string>());
  }
  return None();
}

// Compares addresses, so each type must have a single TypeInfo. A type is also itself.
bool TypeInfo::isA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// The nearest type wins, so a derived field hides a base field of the same name. The pointer leads
// into the type's own list and lasts as long as that list is unchanged.
const FieldInfo* TypeInfo::findField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::findMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

const StaticFieldInfo* TypeInfo::findStatic(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->statics)
      if (f.name == field) return &f;
  return nullptr;
}

// Keeps only the address, so the TypeInfo must outlive its use through the registry. A second type
// with the same name replaces the first.
void TypeRegistry::Add(const TypeInfo& type) { Types()[type.name] = &type; }

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second;
}

// Comes out sorted by name, whatever the order of registration.
std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (auto& [name, type] : Types()) all.push_back(type);
  return all;
}

}  // namespace engine
