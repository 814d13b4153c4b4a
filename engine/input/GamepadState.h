// What the game reads from the gamepads: the left stick (and d-pad) as a move
// direction, A or the right trigger as fire, B or Start as back. Any number
// of pads may be plugged in; they all drive the same controls.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GamepadState {
 public:
  GamepadState() = default;
  ~GamepadState();
  GamepadState(const GamepadState&) = delete;
  GamepadState& operator=(const GamepadState&) = delete;

  // Device, button and axis events; anything else is ignored.
  void Handle(const SDL_Event& e);
  void BeginFrame() { backPressed_ = false; }

  // x right, y up; length at most 1, zero inside the dead zone.
  Vec2 move() const;
  bool fireHeld() const { return buttonA_ || trigger_ > kTriggerOn; }
  bool backPressed() const { return backPressed_; }

  static constexpr float kDeadZone = 0.25f;
  static constexpr float kTriggerOn = 0.5f;

 private:
  void Button(Uint8 button, bool down);
  void Axis(Uint8 axis, Sint16 value);

  std::vector<SDL_GameController*> pads_;
  Vec2 stick_{};
  bool dpad_[4] = {false, false, false, false};  // left, right, up, down
  bool buttonA_ = false;
  float trigger_ = 0;
  bool backPressed_ = false;
};

}  // namespace engine
