// Weak, generational reference to a game object or component: reads as empty
// once its target is destroyed. Every reference between objects is one of these.
#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const {
    T* target = get();
    assert(target && "dereferenced an empty Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  Handle handle() const { return handle_; }
  void reset() { handle_ = {}; }

 private:
  Handle handle_;
};

}  // namespace engine
