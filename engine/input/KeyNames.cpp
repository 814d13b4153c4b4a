/*
 * A single table links SDL key codes to game names, and the three lookups scan it in order.
 * Several codes may share a name, so code to name is unique but name to code is not.
 */
#include "engine/input/KeyNames.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

const std::vector<std::pair<SDL_Keycode, std::string>>& Table() {
  // Built once, on first use, by a lambda that is called on the spot.
  static const std::vector<std::pair<SDL_Keycode, std::string>> table = [] {
    std::vector<std::pair<SDL_Keycode, std::string>> t = {
        {SDLK_LEFT, "left"},   {SDLK_RIGHT, "right"},         {SDLK_UP, "up"},          {SDLK_DOWN, "down"},
        {SDLK_SPACE, "space"}, {SDLK_ESCAPE, "escape"},       {SDLK_RETURN, "enter"},   {SDLK_KP_ENTER, "enter"},
        {SDLK_TAB, "tab"},     {SDLK_BACKSPACE, "backspace"}, {SDLK_AC_BACK, "escape"},
    };
    // SDL's codes for letters and digits equal their ASCII characters, so the character serves as
    // code and name.
    for (char c = 'a'; c <= 'z'; ++c) t.emplace_back(static_cast<SDL_Keycode>(c), std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) t.emplace_back(static_cast<SDL_Keycode>(c), std::string(1, c));
    // The F1 to F12 codes are consecutive: i = 11 gives "f12".
    for (int i = 0; i < 12; ++i) t.emplace_back(SDLK_F1 + i, "f" + std::to_string(i + 1));
    return t;
  }();
  return table;
}

}  // namespace

std::string KeyNames::FromSdl(SDL_Keycode key) {
  for (const auto& [code, name] : Table())
    if (code == key) return name;
  return {};
}

bool KeyNames::IsKnown(std::string_view name) {
  for (const auto& [code, known] : Table())
    if (known == name) return true;
  return false;
}

std::string KeyNames::All() {
  std::vector<std::string> seen;
  std::string all;
  for (const auto& [code, name] : Table()) {
    // Both enter keys map to "enter", so repeats are skipped to list each name once.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    all += (all.empty() ? "" : " ") + name;
  }
  return all;
}

}  // namespace engine
