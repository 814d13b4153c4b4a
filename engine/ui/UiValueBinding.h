// A binding of an element with a value (a slider): a method that takes a
// float and is given no "arg" receives the element's new value.
#pragma once

#include "engine/ui/UiBinding.h"

namespace engine {

struct UiValueBinding : UiBinding {};

template <>
struct FieldCodec<UiValueBinding> {
  static constexpr ValueKind kind = ValueKind::String;
  static void load(UiValueBinding& v, const nlohmann::json& j, FieldLoad& ctx) { UiBinding::Load(v, j, ctx, true); }
  static std::string print(const UiValueBinding& v) { return v.Describe(); }
  static void parse(UiValueBinding&, std::string_view) { throw FieldError("bindings cannot be set as text"); }
};

}  // namespace engine
