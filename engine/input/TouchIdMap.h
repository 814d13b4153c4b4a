// SDL's touch finger ids are large and arbitrary; the game sees small ones,
// from 1 up (0 is the mouse), the lowest free one for each new finger.
#pragma once

#include <SDL2/SDL_touch.h>

#include <map>
#include <utility>

namespace engine {

class TouchIdMap {
 public:
  // The id of a finger that goes down (a fresh one, or its old one if SDL
  // sends a second down without an up).
  int Down(SDL_TouchID touch, SDL_FingerID finger);
  // The id of a finger already down, or -1 when it is unknown.
  int Find(SDL_TouchID touch, SDL_FingerID finger) const;
  // The finger went up: its id becomes free after this event.
  int Up(SDL_TouchID touch, SDL_FingerID finger);
  void Clear() { ids_.clear(); }

 private:
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> ids_;
};

}  // namespace engine
