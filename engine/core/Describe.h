// Builds a component type's description from its members:
//
//   MOONBROOM_DESCRIBE(WaveHandler, engine::Behaviour) {
//     MOONBROOM_FIELD(CurrentWave);   // the member's own name, written once
//     type.method("UpdateCurrentWaveStats", &WaveHandler::UpdateCurrentWaveStats);
//     type.routine("ShowWaveBanner", &WaveHandler::ShowWaveBanner);
//   }
#pragma once

#include <climits>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldLoad.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

GameObject* FindObjectByPathInWorld(std::string_view path);  // for the driver's `set` of references
std::string ReferencePath(const Object* target);             // "none" or the object's path

// Converts one type of field. A codec gives its kind, load() for JSON, and print() and parse() for
// text; the one for references adds deref(). Failures are thrown as FieldError. The general
// template has no body, so describing a field whose type has no codec does not compile.
template <class T, class = void>
struct FieldCodec;

// A number from data: finite and of a sane size, so that nothing absurd
// reaches physics or a loop.
inline float FieldNumber(const nlohmann::json& j, const char* expected) {
  if (!j.is_number()) throw FieldError(expected);
  double v = j.get<double>();
  // Tested as a double, before narrowing: a number too large for a float has no defined
  // conversion.
  if (!IsFieldNumber(v)) throw FieldError(std::string(kFieldNumberRule) + ", not " + j.dump());
  return static_cast<float>(v);
}
// Applies the rule of FieldNumber to numbers that were read from text instead of JSON.
inline void CheckFieldNumbers(std::initializer_list<float> values) {
  for (float v : values)
    if (!IsFieldNumber(v)) throw FieldError(std::string(kFieldNumberRule) + ", not " + FormatFloat(v));
}

template <>
struct FieldCodec<int> {
  static constexpr ValueKind kind = ValueKind::Int;
  static void load(int& v, const nlohmann::json& j, FieldLoad&) {
    // A number written with a decimal point is refused even when it is whole: 3.0 is not an int
    // here.
    if (!j.is_number_integer()) throw FieldError("expected an int");
    long long wide = j.get<long long>();
    // This has to come before the range test below. 18446744073709551615 read as a long long turns
    // into -1, which that test would let through.
    if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
      throw FieldError("expected an int, not " + j.dump());
    if (wide < INT_MIN || wide > INT_MAX) throw FieldError("expected an int, not " + j.dump());
    v = static_cast<int>(wide);
  }
  static std::string print(const int& v) { return std::to_string(v); }
  static void parse(int& v, std::string_view s) {
    if (!ParseInt(s, v)) throw FieldError("expected an int");
  }
};

template <>
struct FieldCodec<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static void load(float& v, const nlohmann::json& j, FieldLoad&) { v = FieldNumber(j, "expected a number"); }
  static std::string print(const float& v) { return FormatFloat(v); }
  static void parse(float& v, std::string_view s) {
    // Read into a local first, so a refused text leaves the field with its old value.
    float read = 0;
    if (!ParseFloat(s, read)) throw FieldError(std::string(kFieldNumberRule) + ", not '" + std::string(s) + "'");
    CheckFieldNumbers({read});
    v = read;
  }
};

template <>
struct FieldCodec<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static void load(bool& v, const nlohmann::json& j, FieldLoad&) {
    if (!j.is_boolean()) throw FieldError("expected true or false");
    v = j.get<bool>();
  }
  static std::string print(const bool& v) { return v ? "true" : "false"; }
  static void parse(bool& v, std::string_view s) {
    if (s == "true") v = true;
    else if (s == "false") v = false;
    else throw FieldError("expected true or false");
  }
};

template <>
struct FieldCodec<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
  static void load(std::string& v, const nlohmann::json& j, FieldLoad&) {
    if (!j.is_string()) throw FieldError("expected a string");
    v = j.get<std::string>();
  }
  static std::string print(const std::string& v) { return EscapeLine(v); }
  static void parse(std::string& v, std::string_view s) { v = std::string(s); }
};

template <>
struct FieldCodec<Vec2> {
  static constexpr ValueKind kind = ValueKind::Vec2;
  static void load(Vec2& v, const nlohmann::json& j, FieldLoad&) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) throw FieldError("expected [x, y]");
    // The shape is already checked, so what FieldNumber adds is the limit on size.
    v = {FieldNumber(j[0], "expected [x, y]"), FieldNumber(j[1], "expected [x, y]")};
  }
  static std::string print(const Vec2& v) { return FormatVec(v); }
  static void parse(Vec2& v, std::string_view s) {
    float f[2];
    if (ParseFloats(s, f, 2) != 2) throw FieldError("expected x y (finite numbers)");
    CheckFieldNumbers({f[0], f[1]});
    v = {f[0], f[1]};
  }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr ValueKind kind = ValueKind::Vec3;
  static void load(Vec3& v, const nlohmann::json& j, FieldLoad&) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected [x, y] or [x, y, z]");
    for (const auto& e : j)
      if (!e.is_number()) throw FieldError("expected numbers in [x, y, z]");
    const char* what = "expected numbers in [x, y, z]";
    // z may be left out: [3, 4] loads as (3, 4, 0).
    v = {FieldNumber(j[0], what), FieldNumber(j[1], what), j.size() == 3 ? FieldNumber(j[2], what) : 0.0f};
  }
  static std::string print(const Vec3& v) { return FormatVec(v); }
  static void parse(Vec3& v, std::string_view s) {
    // Zero-filled, so that text with two numbers also gives z = 0 and the check below reads no
    // unset value.
    float f[3] = {0, 0, 0};
    int n = ParseFloats(s, f, 3);
    if (n != 2 && n != 3) throw FieldError("expected x y z (finite numbers)");
    CheckFieldNumbers({f[0], f[1], f[2]});
    v = {f[0], f[1], f[2]};
  }
};

template <>
struct FieldCodec<Color> {
  static constexpr ValueKind kind = ValueKind::Color;
  static void load(Color& v, const nlohmann::json& j, FieldLoad&) {
    // A colour has two forms in data, a string or a list of numbers. The string form is finished
    // here, so the code below deals with lists alone.
    if (j.is_string()) {
      if (!ParseColor(j.get<std::string>(), v)) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
      return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw FieldError("expected [r, g, b] or [r, g, b, a]");
    // Starts at 1 so that a list of three is opaque: [1, 0, 0] becomes (1, 0, 0, 1).
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
      c[i] = FieldNumber(j[i], "expected numbers in [r, g, b, a]");
    }
    v = {c[0], c[1], c[2], c[3]};
  }
  static std::string print(const Color& v) { return FormatColor(v); }
  static void parse(Color& v, std::string_view s) {
    if (!ParseColor(s, v)) throw FieldError("expected r g b a");
  }
};

// References: a path from the file's root ("Canvas/PlayPanel"), or null. A
// component reference may name its type: {"path": "Canvas/Coins", "type": "Text"}.
template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool isGameObject = std::is_same_v<T, GameObject>;
  static constexpr ValueKind kind = isGameObject ? ValueKind::ObjectRef : ValueKind::ComponentRef;

  // Gets from the object a path led to, to what the reference holds. For a GameObject that is the
  // object itself. Otherwise it is a component of the named type, or of T when no type is named.
  static T* pick(GameObject& target, const TypeInfo* named) {
    if constexpr (isGameObject) {
      return &target;
    } else {
      const TypeInfo& wanted = named ? *named : T::StaticType();
      // The named type must be T or derived from it. The static_cast below depends on this test,
      // because it does not check the type itself.
      if (!wanted.isA(T::StaticType())) throw FieldError("type " + wanted.name + " is not a " + T::StaticType().name);
      Component* c = target.GetComponent(wanted);
      if (!c) throw FieldError("object '" + target.path() + "' has no " + wanted.name);
      return static_cast<T*>(c);
    }
  }
  static void load(Ref<T>& v, const nlohmann::json& j, FieldLoad& ctx) {
    // Cleared first, so null in the data empties a reference that had a value before.
    v.reset();
    if (j.is_null()) return;
    std::string path;
    const TypeInfo* named = nullptr;
    if (j.is_string()) {
      path = j.get<std::string>();
    } else if (j.is_object() && j.contains("path") && j["path"].is_string()) {
      path = j["path"].get<std::string>();
      if (j.contains("type")) {
        if (!j["type"].is_string()) throw FieldError("expected a type name");
        // The type is looked up at once, so an unknown name fails here and not when the reference
        // is resolved.
        named = TypeRegistry::Find(j["type"].get<std::string>());
        if (!named) throw FieldError("unknown type " + j["type"].dump());
      }
    } else {
      throw FieldError("expected an object path");
    }
    // The object may not exist yet while its file is being loaded, so the choice waits until the
    // loader supplies the target. The callback holds the address of v, which means the field must
    // stay in place until then.
    ctx.deferReference(path, [&v, named](GameObject& target) { v = pick(target, named); });
  }
  static std::string print(const Ref<T>& v) { return ReferencePath(v.get()); }
  static void parse(Ref<T>& v, std::string_view s) {
    // The same word that ReferencePath prints for an empty reference.
    if (s == "none") {
      v.reset();
      return;
    }
    // Text is applied to a world that already exists, so the path is looked up immediately. With
    // no current world the result is null too, and is reported as a missing object.
    GameObject* target = FindObjectByPathInWorld(s);
    if (!target) throw FieldError("no object at " + std::string(s));
    // The text form has no place for a type name, so the component is looked up as T. If that
    // throws, the old reference stays.
    v = pick(*target, nullptr);
  }
  // Describe tests whether a codec has this function and, if so, makes the referenced object
  // available through the description.
  static Object* deref(const Ref<T>& v) { return v.get(); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr ValueKind kind = ValueKind::List;
  static void load(std::vector<T>& v, const nlohmann::json& j, FieldLoad& ctx) {
    if (!j.is_array()) throw FieldError("expected a list");
    // Emptied before resizing, so that elements start from their default and keep nothing from the
    // old list. A list of {1, 2, 3} loaded from [7] becomes {7}.
    v.clear();
    v.resize(j.size());  // sized once: deferred references keep pointing at their element
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::load(v[i], j[i], ctx);
      } catch (const FieldError& e) {
        // Puts the position, counted from 0, before the message. In nested lists the prefixes add
        // up, as in "item 2: item 0: expected an int".
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static std::string print(const std::vector<T>& v) {
    std::string out = "[";
    // The separator goes before each element but the first, giving "[1, 2, 3]", and "[]" for an
    // empty list.
    for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + FieldCodec<T>::print(v[i]);
    return out + "]";
  }
  static void parse(std::vector<T>&, std::string_view) { throw FieldError("lists cannot be set as text"); }
};

// Fills a TypeInfo for class C. Each call wraps a pointer to a member in functions that take a
// plain Component, so code that does not know C can load, print, set or call it by name. The
// functions cast to C without a check, so they must be given a component whose type is C or
// derived from it. Calls return the builder, so they can be chained.
template <class C>
class Describe {
 public:
  using Owner = C;

  explicit Describe(TypeInfo& type) : type_(type) {}

  template <class F>
  Describe& field(const char* name, F C::*member) {
    using Codec = FieldCodec<F>;
    FieldInfo f;
    f.name = name;
    f.kind = Codec::kind;
    // Captures the pointer to the member, not an object, so one function serves all components of
    // the class.
    f.load = [member](Component& c, const nlohmann::json& j, FieldLoad& ctx) {
      Codec::load(static_cast<C&>(c).*member, j, ctx);
    };
    f.print = [member](const Component& c) { return Codec::print(static_cast<const C&>(c).*member); };
    f.parse = [member](Component& c, std::string_view s) { Codec::parse(static_cast<C&>(c).*member, s); };
    // Compiled in only when the codec has deref(), as the one for Ref does. For other types, lists
    // of references included, f.deref stays empty.
    if constexpr (requires(const F& v) { Codec::deref(v); })
      f.deref = [member](const Component& c) -> Object* { return Codec::deref(static_cast<const C&>(c).*member); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // A field read and written through accessors, for components that must
  // react to a change (a text that re-renders, a slider that clamps).
  template <class F, class G, class S>
  Describe& property(const char* name, G getter, S setter) {
    using Codec = FieldCodec<F>;
    FieldInfo f;
    f.name = name;
    f.kind = Codec::kind;
    f.load = [setter](Component& c, const nlohmann::json& j, FieldLoad& ctx) {
      // The setter runs after the codec has succeeded, so bad data never reaches it. The value is
      // a local that ends with this call, while the codec of Ref keeps an address for later;
      // references therefore belong in field().
      F value{};
      Codec::load(value, j, ctx);
      (static_cast<C&>(c).*setter)(value);
    };
    f.print = [getter](const Component& c) { return Codec::print((static_cast<const C&>(c).*getter)()); };
    f.parse = [setter](Component& c, std::string_view s) {
      // As in load, a text the codec refuses leaves the setter uncalled.
      F value{};
      Codec::parse(value, s);
      (static_cast<C&>(c).*setter)(value);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // A read-only value for the driver (never loaded from data).
  template <class F, class G>
  Describe& readOnly(const char* name, G getter) {
    FieldInfo f;
    f.name = name;
    f.kind = FieldCodec<F>::kind;
    // load and parse are set even though they just throw, so that an attempt to write gets a
    // message naming the field. The name is copied because the function outlives this call.
    f.load = [name = std::string(name)](Component&, const nlohmann::json&, FieldLoad&) {
      throw FieldError("'" + name + "' is read-only");
    };
    f.print = [getter](const Component& c) { return FieldCodec<F>::print((static_cast<const C&>(c).*getter)()); };
    f.parse = [name = std::string(name)](Component&, std::string_view) {
      throw FieldError("'" + name + "' is read-only");
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // A field whose values are written as names. The table given here serves both directions, so a
  // value left out of it can be neither loaded nor set by name.
  template <class E>
  Describe& enumField(const char* name, E C::*member, std::vector<std::pair<std::string, E>> names) {
    FieldInfo f;
    f.name = name;
    f.kind = ValueKind::Enum;
    // Lists the choices for readers of the description, such as "Left|Right". It must come before
    // the next line, which moves the names away.
    for (auto& [n, e] : names) f.detail += (f.detail.empty() ? "" : "|") + n;
    // Shared, because the functions below are stored separately and outlive this call; copies of
    // them refer to the same table.
    auto table = std::make_shared<std::vector<std::pair<std::string, E>>>(std::move(names));
    auto fromText = [table](std::string_view s) {
      for (auto& [n, e] : *table)
        if (n == s) return e;
      // Reached when no name matched. The message lists the names that would have been accepted.
      std::string all;
      for (auto& [n, e] : *table) all += (all.empty() ? "" : ", ") + n;
      throw FieldError("expected one of " + all);
    };
    f.load = [member, fromText](Component& c, const nlohmann::json& j, FieldLoad&) {
      if (!j.is_string()) throw FieldError("expected a name");
      static_cast<C&>(c).*member = fromText(j.get<std::string>());
    };
    f.print = [member, table](const Component& c) -> std::string {
      for (auto& [n, e] : *table)
        if (e == static_cast<const C&>(c).*member) return n;
      // A value without a name in the table. Printing must still give something, but parse takes
      // "?" only if the table has such a name.
      return "?";
    };
    f.parse = [member, fromText](Component& c, std::string_view s) { static_cast<C&>(c).*member = fromText(s); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // The name of an asset of a kind ("picture", "template", "audio", "font").
  Describe& asset(const char* name, std::string C::*member, const char* assetKind) {
    FieldInfo f;
    f.name = name;
    f.kind = ValueKind::Asset;
    f.detail = assetKind;
    f.load = [member, kind = std::string(assetKind)](Component& c, const nlohmann::json& j, FieldLoad& ctx) {
      if (!j.is_string()) throw FieldError("expected the name of a " + kind);
      std::string value = j.get<std::string>();
      // An empty name means no asset and is not looked up. The check comes before the assignment,
      // so if it throws, the field keeps its old value.
      if (!value.empty()) ctx.checkAsset(kind, value);
      static_cast<C&>(c).*member = std::move(value);
    };
    f.print = [member](const Component& c) { return static_cast<const C&>(c).*member; };
    f.parse = [member](Component& c, std::string_view s) { static_cast<C&>(c).*member = std::string(s); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // Has the kind of an ordinary list, with the asset kind in detail to tell what its strings name.
  // Loading replaces the old list.
  Describe& assetList(const char* name, std::vector<std::string> C::*member, const char* assetKind) {
    FieldInfo f;
    f.name = name;
    f.kind = ValueKind::List;
    f.detail = assetKind;
    f.load = [member, kind = std::string(assetKind)](Component& c, const nlohmann::json& j, FieldLoad& ctx) {
      if (!j.is_array()) throw FieldError("expected a list of " + kind + " names");
      auto& out = static_cast<C&>(c).*member;
      out.clear();
      for (const auto& e : j) {
        if (!e.is_string()) throw FieldError("expected a list of " + kind + " names");
        // An empty name is checked as well, unlike in asset(): an entry of a list is expected to
        // name something.
        ctx.checkAsset(kind, e.get<std::string>());
        out.push_back(e.get<std::string>());
      }
    };
    f.print = [member](const Component& c) {
      return FieldCodec<std::vector<std::string>>::print(static_cast<const C&>(c).*member);
    };
    f.parse = [](Component&, std::string_view) { throw FieldError("lists cannot be set as text"); };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // Methods callable by name (delayed calls, control bindings, the driver).
  Describe& method(const char* name, void (C::*m)()) {
    // The signature of the member picks the overload. That fixes both the argument kind stored in
    // the description and the part of Arg the wrapper reads, so the two agree.
    return addMethod(name, ArgKind::None, [m](Component& c, const Arg&) { (static_cast<C&>(c).*m)(); });
  }
  Describe& method(const char* name, void (C::*m)(int)) {
    return addMethod(name, ArgKind::Int, [m](Component& c, const Arg& a) { (static_cast<C&>(c).*m)(a.i); });
  }
  Describe& method(const char* name, void (C::*m)(float)) {
    return addMethod(name, ArgKind::Float, [m](Component& c, const Arg& a) { (static_cast<C&>(c).*m)(a.f); });
  }
  Describe& method(const char* name, void (C::*m)(bool)) {
    return addMethod(name, ArgKind::Bool, [m](Component& c, const Arg& a) { (static_cast<C&>(c).*m)(a.b); });
  }
  Describe& method(const char* name, void (C::*m)(const std::string&)) {
    return addMethod(name, ArgKind::String, [m](Component& c, const Arg& a) { (static_cast<C&>(c).*m)(a.s); });
  }
  Describe& method(const char* name, void (C::*m)(std::string)) {
    // Both string forms are described as String, so a caller by name sees no difference between
    // them.
    return addMethod(name, ArgKind::String, [m](Component& c, const Arg& a) { (static_cast<C&>(c).*m)(a.s); });
  }

  // Timed sequences startable by name.
  Describe& routine(const char* name, Routine (C::*m)()) {
    // Calling the wrapper creates the sequence and hands it back; running it is up to the caller,
    // as Component::StartCoroutine does by passing it to the world.
    return addRoutine(name, ArgKind::None, [m](Component& c, const Arg&) { return (static_cast<C&>(c).*m)(); });
  }
  Describe& routine(const char* name, Routine (C::*m)(int)) {
    return addRoutine(name, ArgKind::Int, [m](Component& c, const Arg& a) { return (static_cast<C&>(c).*m)(a.i); });
  }
  Describe& routine(const char* name, Routine (C::*m)(float)) {
    return addRoutine(name, ArgKind::Float, [m](Component& c, const Arg& a) { return (static_cast<C&>(c).*m)(a.f); });
  }
  Describe& routine(const char* name, Routine (C::*m)(std::string)) {
    // Taken by value because a sequence can run on after the Arg it was started with is gone.
    return addRoutine(name, ArgKind::String, [m](Component& c, const Arg& a) { return (static_cast<C&>(c).*m)(a.s); });
  }

  // Class-wide fields.
  template <class F>
  Describe& staticField(const char* name, F* variable) {
    using Codec = FieldCodec<F>;
    // Holds a pointer to the variable itself and needs no component. The variable must therefore
    // live as long as the type description, as a static member does. There is no load function, so
    // it can be printed and set as text but is not filled from JSON.
    StaticFieldInfo f;
    f.name = name;
    f.kind = Codec::kind;
    f.print = [variable] { return Codec::print(*variable); };
    f.parse = [variable](std::string_view s) { Codec::parse(*variable, s); };
    if constexpr (requires(const F& v) { Codec::deref(v); })
      f.deref = [variable]() -> Object* { return Codec::deref(*variable); };
    type_.statics.push_back(std::move(f));
    return *this;
  }

 private:
  // Sets call and leaves routine empty, while addRoutine does the reverse. Both kinds go into the
  // same list, and this difference is what tells them apart.
  Describe& addMethod(const char* name, ArgKind arg, std::function<void(Component&, const Arg&)> call) {
    MethodInfo m;
    m.name = name;
    m.arg = arg;
    m.call = std::move(call);
    type_.methods.push_back(std::move(m));
    return *this;
  }
  Describe& addRoutine(const char* name, ArgKind arg, std::function<Routine(Component&, const Arg&)> r) {
    MethodInfo m;
    m.name = name;
    m.arg = arg;
    m.routine = std::move(r);
    type_.methods.push_back(std::move(m));
    return *this;
  }

  // Borrowed for the time of the description. The stored functions do not refer to the builder, so
  // they keep working after it is gone.
  TypeInfo& type_;
};

// Builds the description of C by running the body written after MOONBROOM_DESCRIBE. The macro
// calls it from a local static, so this happens once per class, on first use.
template <class C, class Base>
TypeInfo MakeTypeInfo(const char* name, void (*describe)(Describe<C>&)) {
  TypeInfo t;
  t.name = name;
  // Asking the base for its type builds that description first if needed, so the order in which
  // classes register at start-up does not matter. The address stays valid because the base keeps
  // its description in a static.
  t.base = &Base::StaticType();
  // An abstract class cannot be constructed, so its create stays empty.
  if constexpr (!std::is_abstract_v<C>) t.create = [] { return std::unique_ptr<Component>(new C()); };
  Describe<C> d(t);
  describe(d);
  return t;
}

}  // namespace engine

// Describes a member under its own name: MOONBROOM_FIELD(CurrentWave) inside a
// MOONBROOM_DESCRIBE body is type.field("CurrentWave", &WaveHandler::CurrentWave).
#define MOONBROOM_FIELD(member) type.field(#member, &std::remove_reference_t<decltype(type)>::Owner::member)

// Defines Class::StaticType() from the description that follows and adds the
// type to the registry at start-up.
#define MOONBROOM_DESCRIBE(Class, Base)                                                                              \
  static void Describe_##Class(::engine::Describe<Class>& type);                                                     \
  const ::engine::TypeInfo& Class::StaticType() {                                                                    \
    static const ::engine::TypeInfo info = ::engine::MakeTypeInfo<Class, Base>(#Class, &Describe_##Class);           \
    return info;                                                                                                     \
  }                                                                                                                  \
  [[maybe_unused]] static const bool kRegistered_##Class = (::engine::TypeRegistry::Add(Class::StaticType()), true); \
  static void Describe_##Class([[maybe_unused]] ::engine::Describe<Class>& type)
