/*
 * Static calls forward to the input system of the current World, looked up again on each call, so
 * nothing is cached when worlds change. With no current World they return false, zero or an empty
 * list.
 */
#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputSystem* Input::system() {
  World* w = World::Current();
  // Of adds the system when the world lacks one, so even a plain query can create it.
  return w ? &InputSystem::Of(*w) : nullptr;
}

const std::vector<FingerEvent>& Input::fingers() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<FingerEvent> none;
  InputSystem* s = system();
  return s ? s->fingers() : none;
}

bool Input::IsOverUI(int fingerId) {
  InputSystem* s = system();
  return s && s->IsOverUI(fingerId);
}

bool Input::GetKey(std::string_view name) {
  InputSystem* s = system();
  return s && s->keys().held(name);
}

bool Input::GetKeyDown(std::string_view name) {
  InputSystem* s = system();
  return s && s->keys().pressed(name);
}

bool Input::GetKeyUp(std::string_view name) {
  InputSystem* s = system();
  return s && s->keys().released(name);
}

Vec2 Input::MoveAxis() {
  InputSystem* s = system();
  return s ? s->MoveAxis() : Vec2{};
}

bool Input::FireHeld() {
  InputSystem* s = system();
  return s && s->FireHeld();
}

bool Input::BackPressed() {
  InputSystem* s = system();
  return s && s->BackPressed();
}

}  // namespace engine
