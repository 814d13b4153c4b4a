// The game's view of the controls, read from Update: fingers, keys and the
// shared controls that keyboard, gamepad and touch all drive. Without an
// input system (a bare test world) everything reads as untouched.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/FingerEvent.h"

namespace engine {

class InputSystem;

class Input {
 public:
  static const std::vector<FingerEvent>& fingers();
  static bool IsOverUI(int fingerId);
  static bool GetKey(std::string_view name);      // held
  static bool GetKeyDown(std::string_view name);  // went down this frame
  static bool GetKeyUp(std::string_view name);    // went up this frame
  static Vec2 MoveAxis();                         // x right, y up, length at most 1
  static bool FireHeld();
  static bool BackPressed();     // this frame
  static InputSystem* system();  // of the current World
};

}  // namespace engine
