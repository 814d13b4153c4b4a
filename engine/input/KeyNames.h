// The names keys go by in the game, the driver and the key-state queries:
// "left", "right", "up", "down", "space", "escape", "enter", "a" ... "z",
// "0" ... "9", "f1" ... "f12", "tab", "backspace".
#pragma once

#include <SDL2/SDL_keycode.h>

#include <string>
#include <string_view>

namespace engine {

class KeyNames {
 public:
  // The game's name of an SDL key, or "" for a key the game does not use.
  static std::string FromSdl(SDL_Keycode key);
  static bool IsKnown(std::string_view name);
  // The known names joined by spaces, for error messages.
  static std::string All();
};

}  // namespace engine
