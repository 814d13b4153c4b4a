// Reads the frame drawn so far back from the renderer and writes it as PNG.
#pragma once

#include <SDL2/SDL.h>

#include <string>

namespace engine {

class Screenshot {
 public:
  // Throws std::runtime_error naming the file when it cannot be written.
  static void Save(SDL_Renderer* renderer, const std::string& file);
  // The frame as a surface (ARGB8888); the caller frees it. Null on failure.
  static SDL_Surface* Read(SDL_Renderer* renderer);
  // Where F12 puts a screenshot: the per-user folder's screenshots/,
  // named by the local date and time (made unique if taken twice a second).
  static std::string NextUserFile();
};

}  // namespace engine
