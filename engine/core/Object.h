// Base of everything a generational handle can point at: game objects and components.
#pragma once

#include <cstdint>

namespace engine {

// Index into the handle table plus the generation of the slot; index 0 is null.
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const Handle&) const = default;
  constexpr bool isNull() const { return index == 0; }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  Handle handle() const { return handle_; }
  // The live object behind a handle, or nullptr once it was destroyed.
  static Object* Resolve(Handle h);
  static uint32_t LiveCount();

 private:
  Handle handle_;
};

}  // namespace engine
