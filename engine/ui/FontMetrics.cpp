/*
 * Measures text for UI layout through SDL_ttf. Both measurements fetch their font from one lookup,
 * which opens it on first request and caches it until the shared instance is destroyed. If that
 * lookup fails, they return estimates scaled from the pixel size.
 */
#include "engine/ui/FontMetrics.h"

#include <SDL2/SDL_ttf.h>

#include "engine/services/Assets.h"
#include "engine/services/Log.h"

namespace engine {

FontMetrics& FontMetrics::Shared() {
  static FontMetrics metrics;
  return metrics;
}

FontMetrics::~FontMetrics() {
  // Only close what SDL_ttf still owns: it may have been shut down before us.
  if (TTF_WasInit())
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* FontMetrics::Font(std::string_view name, int pixelSize) {
  std::pair<std::string, int> key{std::string(name), pixelSize};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Failures are kept by name alone, so one failed size stops new attempts and repeated log lines
  // for every size not already cached.
  if (missing_.count(name)) return nullptr;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Text layout: cannot start SDL_ttf: ") + TTF_GetError());
    missing_[std::string(name)] = true;
    return nullptr;
  }
  auto path = Assets::Resolve("font", name);
  TTF_Font* font = path ? TTF_OpenFont(path->c_str(), pixelSize) : nullptr;
  if (!font) {
    Log::Error("Text layout: no font named '" + std::string(name) + "'");
    missing_[std::string(name)] = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[key] = font;
  return font;
}

float FontMetrics::Width(std::string_view font, int pixelSize, std::string_view text) {
  if (text.empty()) return 0;
  TTF_Font* f = Font(font, pixelSize);
  int w = 0, h = 0;
  // The copy adds the null terminator a view may lack. The estimate counts bytes, not characters:
  // 4 bytes at size 20 give 44.
  if (!f || TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0)
    return 0.55f * static_cast<float>(pixelSize) * static_cast<float>(text.size());
  return static_cast<float>(w);
}

float FontMetrics::LineHeight(std::string_view font, int pixelSize) {
  TTF_Font* f = Font(font, pixelSize);
  return f ? static_cast<float>(TTF_FontLineSkip(f)) : 1.2f * static_cast<float>(pixelSize);
}

}  // namespace engine
