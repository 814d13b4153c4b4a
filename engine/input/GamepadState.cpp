/*
 * Folds the events of all open controllers into one shared set of values, so the last event for a
 * button or axis wins whichever pad sent it. Handle opens and closes devices and passes button and
 * axis events on; move() then turns the stored d-pad and stick into a direction. Each handle in
 * pads_ is owned here and closed on removal or in the destructor.
 */
#include "engine/input/GamepadState.h"

#include <algorithm>

namespace engine {

GamepadState::~GamepadState() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void GamepadState::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_IsGameController(e.cdevice.which))
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        // On removal SDL sends an instance id, whereas on adding it sends a device index, so the
        // pad is found by asking each open one for its id.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == e.cdevice.which) {
          SDL_GameControllerClose(*it);
          pads_.erase(it);
          // Leaves the loop at once, because erase has invalidated the iterator.
          break;
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: Button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN); break;
    case SDL_CONTROLLERAXISMOTION: Axis(e.caxis.axis, e.caxis.value); break;
    default: break;
  }
}

void GamepadState::Button(Uint8 button, bool down) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: buttonA_ = down; break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
      // Only the down sets this and the up leaves it alone, so a tap that begins and ends within
      // one frame still reads as pressed until BeginFrame.
      if (down) backPressed_ = true;
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpad_[0] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpad_[1] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: dpad_[2] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpad_[3] = down; break;
    default: break;
  }
}

void GamepadState::Axis(Uint8 axis, Sint16 value) {
  // The range is lopsided: -32768 / 32767 falls just below -1, hence the clamp.
  float v = std::max(-1.0f, static_cast<float>(value) / 32767.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: stick_.x = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: stick_.y = -v; break;  // SDL's y points down
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: trigger_ = v; break;
    default: break;
  }
}

Vec2 GamepadState::move() const {
  Vec2 pad{(dpad_[1] ? 1.0f : 0.0f) - (dpad_[0] ? 1.0f : 0.0f), (dpad_[2] ? 1.0f : 0.0f) - (dpad_[3] ? 1.0f : 0.0f)};
  // A held d-pad direction overrides the stick; opposite directions cancel and fall through to it.
  if (pad.x != 0 || pad.y != 0) return pad.normalized();
  float len = stick_.length();
  if (len < kDeadZone) return {};
  // Rescale so the stick's travel past the dead zone covers the whole range.
  float scaled = std::min(1.0f, (len - kDeadZone) / (1 - kDeadZone));
  // At length 0.625, scaled is 0.375 / 0.75 = 0.5, and the factor 0.8 gives a result of length
  // 0.5. The dead zone return above also keeps len from being zero here.
  return stick_ * (scaled / len);
}

}  // namespace engine
