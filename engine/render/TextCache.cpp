/*
 * Turns styled strings into SDL textures and keeps them for reuse. Get hashes the text, style,
 * wrap and scale into a key; a verified match returns the stored texture, while a miss composes
 * shadow, outline and fill on one surface, uploads it and files it as newest. The entry map and
 * the recency list must change together, as an entry holds an iterator to its own key in the list.
 * Opened fonts are kept apart, outlive Clear and are closed by the destructor. A returned view
 * borrows its texture, which dies when its entry is evicted or cleared.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/services/Assets.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); };
  // Alpha is applied when the text is drawn (the tint), so a fade costs no re-render.
  return {byte(c.r), byte(c.g), byte(c.b), 255};
}

// FNV-1a over raw bytes, chained: a call continues from the hash handed in, so the order of calls
// counts.
uint64_t Mix(uint64_t h, const void* data, size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

// Suits only types without padding, whose stray bytes would make equal values hash differently.
template <class T>
uint64_t MixValue(uint64_t h, const T& v) {
  return Mix(h, &v, sizeof v);
}

// Copies `layer` onto `canvas` at x, y: the first layer as it is, later ones blended over.
void Blit(SDL_Surface* layer, SDL_Surface* canvas, int x, int y, bool first) {
  SDL_SetSurfaceBlendMode(layer, first ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, layer->w, layer->h};
  SDL_BlitSurface(layer, nullptr, canvas, &at);
}

SDL_Surface* Canvas(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s) SDL_FillRect(s, nullptr, 0);
  return s;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, size_t maxEntries) : renderer_(renderer), maxEntries_(maxEntries) {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("Text: cannot start SDL_ttf: ") + TTF_GetError());
  entries_.reserve(maxEntries_ + 1);
}

TextCache::~TextCache() {
  Clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

void TextCache::Clear() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.view.texture);
  entries_.clear();
  lru_.clear();
}

// No separators stand between the fields, so text "ab" with font "c" feeds the same bytes as "a"
// with "bc"; Same tells such keys apart. A new style field that changes the picture must be added
// to both.
uint64_t TextCache::Hash(std::string_view text, const TextStyle& s, int wrap, float scale) {
  uint64_t h = 14695981039346656037ull;
  h = Mix(h, text.data(), text.size());
  h = Mix(h, s.font.data(), s.font.size());
  h = MixValue(h, s.size);
  h = MixValue(h, s.color);
  h = MixValue(h, s.outline);
  h = MixValue(h, s.outlineColor);
  h = MixValue(h, s.outlineWidth);
  h = MixValue(h, s.shadow);
  h = MixValue(h, s.shadowColor);
  h = MixValue(h, wrap);
  return MixValue(h, scale);
}

bool TextCache::Same(const Entry& e, std::string_view text, const TextStyle& s, int wrap, float scale) {
  const TextStyle& o = e.style;
  return e.text == text && e.wrap == wrap && e.scale == scale && o.font == s.font && o.size == s.size &&
         o.color == s.color && o.outline == s.outline && o.outlineColor == s.outlineColor &&
         o.outlineWidth == s.outlineWidth && o.shadow == s.shadow && o.shadowColor == s.shadowColor;
}

TextureView TextCache::Get(std::string_view text, const TextStyle& style, int wrap, float scale) {
  if (text.empty() || scale <= 0) return {};
  uint64_t key = Hash(text, style, wrap, scale);
  if (auto it = entries_.find(key); it != entries_.end()) {
    if (Same(it->second, text, style, wrap, scale)) {
      // Splicing moves the node without invalidating iterators, so the stored lru stays good.
      if (it->second.lru != lru_.begin()) lru_.splice(lru_.begin(), lru_, it->second.lru);
      return it->second.view;
    }
    Evict(key);  // a hash collision: the newer text takes the slot
  }
  SDL_Surface* surface = RenderSurface(text, style, wrap, scale);
  if (!surface) return {};
  ++renders_;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  TextureView view{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error(std::string("Text: no texture: ") + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // Front is newest. The loop below evicts from the back after the insert and leaves at least one
  // key, so even a bound of 0 keeps the texture being returned alive.
  lru_.push_front(key);
  Entry& e = entries_[key];
  e.text = std::string(text);
  e.style = style;
  e.wrap = wrap;
  e.scale = scale;
  e.view = view;
  e.lru = lru_.begin();
  while (entries_.size() > maxEntries_ && lru_.size() > 1) Evict(lru_.back());
  return view;
}

// Takes the key by value: Get passes lru_.back(), whose node is erased here.
void TextCache::Evict(uint64_t key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  SDL_DestroyTexture(it->second.view.texture);
  lru_.erase(it->second.lru);
  entries_.erase(it);
}

TTF_Font* TextCache::Font(const std::string& name, int pixelSize, int outline) {
  FontKey key{name, pixelSize, outline};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // Failure is remembered by name alone: once one size fails, no unopened size of that font is
  // tried again.
  if (missingFonts_.count(name)) return nullptr;
  auto path = Assets::Resolve("font", name);
  TTF_Font* font = path ? TTF_OpenFont(path->c_str(), pixelSize) : nullptr;
  if (!font) {
    Log::Error("Text: no font named '" + name + "'" + (path ? std::string(": ") + TTF_GetError() : std::string()));
    missingFonts_[name] = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // The outline is a setting of the font object, so each width needs its own opened copy; hence
  // its place in the key.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_[key] = font;
  return font;
}

SDL_Surface* TextCache::Shape(TTF_Font* font, const std::string& text, Color color, int wrap) {
  SDL_Surface* s = wrap > 0
                       ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ToSdl(color), static_cast<Uint32>(wrap))
                       : TTF_RenderUTF8_Blended(font, text.c_str(), ToSdl(color));
  if (!s) Log::Error(std::string("Text: cannot render: ") + TTF_GetError());
  return s;
}

SDL_Surface* TextCache::RenderSurface(std::string_view textView, const TextStyle& style, int wrap, float scale) {
  // Rounded to whole pixels, at least 1: size 48 at scale 0.75 opens the font at 36.
  int size = std::max(1, static_cast<int>(std::lround(style.size * scale)));
  int outline = style.outline ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * scale))) : 0;
  TTF_Font* fill = Font(style.font, size, 0);
  TTF_Font* edge = outline ? Font(style.font, size, outline) : nullptr;
  if (!fill || (outline && !edge)) return nullptr;
  std::string text(textView);
  SDL_Surface* front = Shape(fill, text, style.color, wrap);
  if (!front) return nullptr;
  SDL_Surface* back = edge ? Shape(edge, text, style.outlineColor, wrap) : nullptr;
  // SDL_ttf grows the outlined shape by the outline on every side; shifting the fill by as much
  // centres it.
  int pad = back ? outline : 0;
  // Text of 36 px gives 36 * 0.06 = 2.16, so a 2 px offset; the canvas grows by that on the right
  // and bottom.
  int shadow = style.shadow ? std::max(1, static_cast<int>(std::lround(size * 0.06f))) : 0;
  int w = (back ? back->w : front->w) + shadow, h = (back ? back->h : front->h) + shadow;
  SDL_Surface* canvas = Canvas(w, h);
  if (canvas) {
    bool first = true;
    if (shadow) {
      // The shadow is the outer shape (the outline when there is one) in the shadow colour.
      SDL_Surface* silhouette = Shape(edge ? edge : fill, text, style.shadowColor, wrap);
      if (silhouette) {
        // ToSdl drops alpha, so the shadow's own is applied here and baked into the raster.
        SDL_SetSurfaceAlphaMod(silhouette, static_cast<Uint8>(std::lround(Clamp01(style.shadowColor.a) * 255)));
        SDL_SetSurfaceBlendMode(silhouette, SDL_BLENDMODE_BLEND);
        SDL_Rect at{shadow, shadow, silhouette->w, silhouette->h};
        SDL_BlitSurface(silhouette, nullptr, canvas, &at);
        SDL_FreeSurface(silhouette);
        // Later layers must now blend, or their transparent pixels would wipe out the shadow.
        first = false;
      }
    }
    if (back) Blit(back, canvas, 0, 0, first), first = false;
    Blit(front, canvas, pad, pad, first);
  }
  SDL_FreeSurface(front);
  if (back) SDL_FreeSurface(back);
  return canvas;
}

}  // namespace engine
