// Texts rendered with SDL2_ttf into textures at the window's real scale, with
// their outline drawn behind and their shadow as an offset copy. A text is
// rendered once and reused until its content, style or the scale changes;
// the least recently used ones are dropped past the bound.
#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>

#include "engine/render/Renderer.h"

namespace engine {

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer, size_t maxEntries = 512);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // Empty for an empty text or a missing font (logged once per font).
  TextureView Get(std::string_view text, const TextStyle& style, int wrapWidthPixels, float scale);
  void Clear();
  size_t entryCount() const { return entries_.size(); }
  unsigned long long renderCount() const { return renders_; }

 private:
  struct Entry {
    std::string text;
    TextStyle style;
    int wrap = 0;
    float scale = 0;
    TextureView view;
    std::list<uint64_t>::iterator lru;
  };
  struct FontKey {
    std::string name;
    int size;
    int outline;
    bool operator<(const FontKey& o) const {
      return std::tie(name, size, outline) < std::tie(o.name, o.size, o.outline);
    }
  };

  static uint64_t Hash(std::string_view text, const TextStyle& style, int wrap, float scale);
  static bool Same(const Entry& e, std::string_view text, const TextStyle& style, int wrap, float scale);
  TTF_Font* Font(const std::string& name, int pixelSize, int outline);
  SDL_Surface* RenderSurface(std::string_view text, const TextStyle& style, int wrap, float scale);
  SDL_Surface* Shape(TTF_Font* font, const std::string& text, Color color, int wrap);
  void Evict(uint64_t key);

  SDL_Renderer* renderer_;
  size_t maxEntries_;
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<std::string, bool, std::less<>> missingFonts_;
  std::unordered_map<uint64_t, Entry> entries_;
  std::list<uint64_t> lru_;
  unsigned long long renders_ = 0;
};

}  // namespace engine
