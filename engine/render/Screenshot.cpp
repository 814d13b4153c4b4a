/*
 * Copies the renderer's output into a surface, makes it opaque and writes it as PNG. Save frees
 * the surface Read gives it and turns failures into exceptions, while NextUserFile only picks a
 * path and tries to create its folder. Read before presenting, as SDL does not keep the back
 * buffer's content afterwards.
 */
#include "engine/render/Screenshot.h"

#include <SDL2/SDL_image.h>

#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "engine/services/AppIdentity.h"

namespace engine {

SDL_Surface* Screenshot::Read(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

void Screenshot::Save(SDL_Renderer* renderer, const std::string& file) {
  SDL_Surface* surface = Read(renderer);
  if (!surface) throw std::runtime_error("cannot read the frame for " + file + ": " + SDL_GetError());
  // A screenshot is opaque whatever the drawing left in the alpha channel.
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  for (int y = 0; y < surface->h; ++y) {
    // The pitch counts bytes and may include padding, so rows are stepped in bytes before the cast
    // to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) row[x] |= 0xff000000u;
  }
  int failed = IMG_SavePNG(surface, file.c_str());
  // Freed before the result is tested, so the throw leaks nothing.
  SDL_FreeSurface(surface);
  if (failed != 0) throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
}

std::string Screenshot::NextUserFile() {
  namespace fs = std::filesystem;
  fs::path folder;
  try {
    folder = fs::path(AppIdentity::UserFolder()) / "screenshots";
  } catch (const std::runtime_error&) {
    folder = "screenshots";  // no per-user folder: next to where the game runs
  }
  std::error_code ec;
  // With an error code this does not throw; a missing folder shows up when Save writes.
  fs::create_directories(folder, ec);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string name = AppIdentity::Get().programName + "-" + stamp;
  fs::path file = folder / (name + ".png");
  // Names run name.png, name-2.png, name-3.png until one is free.
  for (int n = 2; fs::exists(file, ec); ++n) file = folder / (name + "-" + std::to_string(n) + ".png");
  return file.string();
}

}  // namespace engine
