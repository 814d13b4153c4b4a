// A call a UI element makes when the player uses it: a by-name method of a
// component on an object, with a fixed argument. In data:
//   {"target": "Canvas/Menu", "component": "MainUIManager", "method": "OnStageSelected", "arg": 3}
// "arg" is left out for a method without one. The component and method must
// exist and the argument must fit the method, or the file does not load; the
// target path is resolved like any other reference, once the file is built.
// Without "target" the call goes to the scene's component of that type, found
// when the element is used: a template built on its own (a panel nested in a
// scene) can so reach the scene's controller outside it.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct UiBinding {
  Ref<GameObject> target;
  const TypeInfo* component = nullptr;
  const MethodInfo* method = nullptr;
  Arg arg;
  bool passesValue = false;  // the method gets the element's value instead of `arg`
  bool inScene = false;      // no target: the scene's component of the type, found at the call

  // For code. Throws FieldError when the type, method or argument do not fit.
  static UiBinding Make(GameObject& target, std::string_view component, std::string_view method,
                        std::optional<Arg> arg = std::nullopt);
  // Reads the data form; `valueBinding`: a float method without "arg" gets the value.
  static void Load(UiBinding& binding, const nlohmann::json& j, FieldLoad& ctx, bool valueBinding);

  // Makes the call; false (logged) when the target or its component is gone.
  bool Invoke() const { return Call(arg); }
  bool Invoke(float value) const { return Call(passesValue ? Arg::Float(value) : arg); }
  std::string Describe() const;  // "Canvas/Menu:MainUIManager.OnStageSelected(3)"

 private:
  static const MethodInfo& FindMethod(const TypeInfo& type, std::string_view method);
  static Arg CheckArg(const MethodInfo& m, const nlohmann::json* arg, bool valueBinding, bool& passesValue);
  bool Call(const Arg& a) const;
};

template <>
struct FieldCodec<UiBinding> {
  static constexpr ValueKind kind = ValueKind::String;
  static void load(UiBinding& v, const nlohmann::json& j, FieldLoad& ctx) { UiBinding::Load(v, j, ctx, false); }
  static std::string print(const UiBinding& v) { return v.Describe(); }
  static void parse(UiBinding&, std::string_view) { throw FieldError("bindings cannot be set as text"); }
};

}  // namespace engine
