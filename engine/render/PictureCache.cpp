#include "engine/render/PictureCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/services/Assets.h"
#include "engine/services/Log.h"

namespace engine {
namespace {

constexpr int kMaxSide = 4096;

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The value of `attr="..."` inside the <svg ...> tag, or empty.
std::string_view Attribute(std::string_view tag, std::string_view attr) {
  size_t at = 0;
  while ((at = tag.find(attr, at)) != std::string_view::npos) {
    bool wordStart = at == 0 || tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r';
    size_t eq = at + attr.size();
    while (eq < tag.size() && tag[eq] == ' ') ++eq;
    if (wordStart && eq + 1 < tag.size() && tag[eq] == '=') {
      size_t q = eq + 1;
      while (q < tag.size() && tag[q] == ' ') ++q;
      if (q < tag.size() && (tag[q] == '"' || tag[q] == '\'')) {
        size_t end = tag.find(tag[q], q + 1);
        if (end != std::string_view::npos) return tag.substr(q + 1, end - q - 1);
      }
    }
    at = eq;
  }
  return {};
}

float Number(std::string_view text) {
  std::string s(text);
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  return end == s.c_str() ? 0.0f : v;
}

// The drawing size the SVG declares: width/height in px, else its viewBox.
Vec2 SvgSize(const std::string& text) {
  size_t open = text.find("<svg");
  if (open == std::string::npos) return {};
  size_t close = text.find('>', open);
  std::string_view tag(text.data() + open + 4, (close == std::string::npos ? text.size() : close) - open - 4);
  Vec2 size{Number(Attribute(tag, "width")), Number(Attribute(tag, "height"))};
  if (size.x > 0 && size.y > 0) return size;
  std::string box(Attribute(tag, "viewBox"));
  std::replace(box.begin(), box.end(), ',', ' ');
  std::istringstream in(box);
  float x = 0, y = 0, w = 0, h = 0;
  if (in >> x >> y >> w >> h && w > 0 && h > 0) return {w, h};
  return {};
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer) : PictureCache(renderer, Limits{}) {}

PictureCache::PictureCache(SDL_Renderer* renderer, Limits limits) : renderer_(renderer), limits_(limits) {
  sources_.reserve(256);
  entries_.reserve(limits_.maxEntries + 1);
}

PictureCache::~PictureCache() { Clear(); }

void PictureCache::Clear() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.view.texture);
  entries_.clear();
  lru_.clear();
  bytes_ = 0;
  for (Source& s : sources_) {
    if (s.png) SDL_DestroyTexture(s.png);
    s.png = nullptr;
    s.sizes.clear();
  }
  sources_.clear();
  ids_.clear();
}

namespace {

int ComputeStepSide(int side) {
  constexpr int kExactUpTo = 32;
  constexpr double kStepsPerDoubling = 16;
  if (side <= kExactUpTo) return std::max(side, 1);
  // The steps are whole pixels, so a step is its own step.
  auto step = [&](int k) { return static_cast<int>(std::ceil(kExactUpTo * std::exp2(k / kStepsPerDoubling) - 1e-6)); };
  int k = std::max(0, static_cast<int>(kStepsPerDoubling * std::log2(static_cast<double>(side) / kExactUpTo)) - 1);
  while (step(k) < side) ++k;
  return std::min(step(k), kMaxSide);
}

}  // namespace

int PictureCache::StepSide(int side) {
  // Asked for on every draw of a picture that goes to steps: worked out once.
  static const std::array<uint16_t, kMaxSide + 1> steps = [] {
    std::array<uint16_t, kMaxSide + 1> table{};
    for (int s = 0; s <= kMaxSide; ++s) table[static_cast<size_t>(s)] = static_cast<uint16_t>(ComputeStepSide(s));
    return table;
  }();
  return steps[static_cast<size_t>(std::clamp(side, 0, kMaxSide))];
}

uint64_t PictureCache::Key(uint32_t id, int w, int h) {
  return (uint64_t{id} << 32) | (static_cast<uint64_t>(w) << 16) | static_cast<uint64_t>(h);
}

PictureCache::Source* PictureCache::FindSource(std::string_view name) {
  if (auto it = ids_.find(name); it != ids_.end()) return &sources_[it->second];
  uint32_t id = static_cast<uint32_t>(sources_.size());
  ids_.emplace(std::string(name), id);
  Source& s = sources_.emplace_back();
  s.name = std::string(name);
  s.sizes.reserve(kSizesReserved);
  LoadSource(s);
  return &s;
}

void PictureCache::LoadSource(Source& s) {
  auto path = Assets::Resolve("picture", s.name);
  if (!path) {
    Log::Error("No picture named '" + s.name + "' under " + Assets::SourceRoot() + "/art");
    return;
  }
  s.svg = EndsWith(*path, ".svg");
  if (s.svg) {
    try {
      s.bytes = Assets::ReadText(*path);
    } catch (const std::exception& e) {
      Log::Error("Picture '" + s.name + "': " + e.what());
      return;
    }
    s.natural = SvgSize(s.bytes);
    if (s.natural.x <= 0 || s.natural.y <= 0) {
      Log::Error("Picture '" + s.name + "' (" + *path + ") declares no width and height");
      return;
    }
    s.ok = true;
    return;
  }
  SDL_Surface* surface = IMG_Load(path->c_str());
  if (!surface) {
    Log::Error("Picture '" + s.name + "' (" + *path + ") cannot be read: " + IMG_GetError());
    return;
  }
  s.png = SDL_CreateTextureFromSurface(renderer_, surface);
  s.pngW = surface->w;
  s.pngH = surface->h;
  SDL_FreeSurface(surface);
  if (!s.png) {
    Log::Error("Picture '" + s.name + "': no texture: " + SDL_GetError());
    return;
  }
  SDL_SetTextureScaleMode(s.png, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(s.png, SDL_BLENDMODE_BLEND);
  s.natural = {static_cast<float>(s.pngW), static_cast<float>(s.pngH)};
  s.ok = true;
}

Vec2 PictureCache::NaturalSize(std::string_view name) {
  Source* s = FindSource(name);
  return s->ok ? s->natural : Vec2{};
}

TextureView PictureCache::Get(std::string_view name, int w, int h) {
  Source* s = FindSource(name);
  if (!s->ok) return {};
  if (!s->svg) return {s->png, s->pngW, s->pngH};
  w = std::clamp(w, 1, kMaxSide);
  h = std::clamp(h, 1, kMaxSide);
  uint32_t id = static_cast<uint32_t>(s - sources_.data());
  if (Entry* e = Find(Key(id, w, h))) {
    Touch(*e);
    return e->view;
  }
  if (Stepped(*s)) {
    w = StepSide(w);
    h = StepSide(h);
    if (Entry* e = Find(Key(id, w, h))) {
      Touch(*e);
      return e->view;
    }
  }
  if (Entry* near = WithinAStep(*s, w, h)) {
    Touch(*near);
    return near->view;
  }
  if (rastersThisFrame_ >= limits_.rastersPerFrame) {
    if (TextureView near = Nearest(*s, w, h)) return near;
  }
  return Rasterise(*s, id, w, h);
}

bool PictureCache::Stepped(const Source& s) { return s.prepared.x > 0 || s.sizes.size() >= kExactSizes; }

PictureCache::Entry* PictureCache::Find(uint64_t key) {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

void PictureCache::Prepare(std::string_view name, Vec2 drawn, float smallest, float largest) {
  Source* s = FindSource(name);
  if (!s->ok || !s->svg || drawn.x <= 0 || drawn.y <= 0 || smallest <= 0 || largest < smallest) return;
  // The range comes from the size drawn now over the scale now, which wobbles
  // by a rounding from bird to bird: a pixel more on each side absorbs it.
  int fromW = std::clamp(static_cast<int>(std::floor(drawn.x * smallest)), 1, kMaxSide);
  int toW = std::clamp(static_cast<int>(std::ceil(drawn.x * largest)), 1, kMaxSide);
  if (s->prepared.x > 0 && fromW >= s->prepared.x && toW <= s->prepared.y) return;
  fromW = std::max(fromW - 1, 1), toW = std::min(toW + 1, kMaxSide);
  if (s->prepared.x > 0) fromW = std::min(fromW, s->prepared.x), toW = std::max(toW, s->prepared.y);
  s->prepared = {fromW, toW};
  // A width drawn as W came from W +- 0.5 pixels, so its height is any
  // rounding of that times the picture's drawn shape.
  const double aspect = static_cast<double>(drawn.y) / static_cast<double>(drawn.x);
  const int rationed = rastersThisFrame_;
  uint32_t id = static_cast<uint32_t>(s - sources_.data());
  // A range too wide to make ahead (a sprite scaled from nothing) makes its
  // first rasters and leaves the rest to be made as they are met.
  size_t made = 0;
  for (int w = fromW; w <= toW && s->ok && made < kMostPrepared; ++w) {
    int fromH = static_cast<int>(std::lround((w - 0.5) * aspect));
    int toH = static_cast<int>(std::lround((w + 0.5) * aspect));
    for (int h = std::max(fromH, 1); h <= std::max(toH, 1) && s->ok && made < kMostPrepared; ++h) {
      int stepW = StepSide(w), stepH = StepSide(std::min(h, kMaxSide));
      if (Find(Key(id, stepW, stepH))) continue;
      Rasterise(*s, id, stepW, stepH);
      ++made;
    }
  }
  rastersThisFrame_ = rationed;  // made ahead: the frame's own new sizes still get theirs
}

// A cached raster at most a step larger on each side: shrunk a little, it is
// as good as a new raster at the exact size.
PictureCache::Entry* PictureCache::WithinAStep(Source& s, int w, int h) {
  // The size asked for, from the key: the rasteriser may round a side up by a pixel.
  for (uint64_t key : s.sizes) {
    int cachedW = static_cast<int>((key >> 16) & 0xffff), cachedH = static_cast<int>(key & 0xffff);
    if (cachedW >= w && cachedH >= h && cachedW <= StepSide(w) && cachedH <= StepSide(h)) return Find(key);
  }
  return nullptr;
}

TextureView PictureCache::Nearest(Source& s, int w, int h) {
  const Entry* best = nullptr;
  long bestDistance = 0;
  for (uint64_t key : s.sizes) {
    const Entry& e = entries_.at(key);
    long d = std::labs(e.view.width - w) + std::labs(e.view.height - h);
    if (!best || d < bestDistance) best = &e, bestDistance = d;
  }
  return best ? best->view : TextureView{};
}

TextureView PictureCache::Rasterise(Source& s, uint32_t id, int w, int h) {
  ++rastersThisFrame_;
  ++rasters_;
  SDL_RWops* rw = SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    Log::Error("Picture '" + s.name + "' cannot be rasterised: " + IMG_GetError());
    s.ok = false;
    return {};
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  TextureView view{texture, surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Error("Picture '" + s.name + "': no texture: " + SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  uint64_t key = Key(id, w, h);
  lru_.push_front(key);
  Entry& e = entries_[key];
  e.view = view;
  e.bytes = static_cast<size_t>(view.width) * static_cast<size_t>(view.height) * 4;
  e.lru = lru_.begin();
  bytes_ += e.bytes;
  s.sizes.push_back(key);
  EvictToLimits();
  return view;
}

void PictureCache::Touch(Entry& e) {
  if (e.lru != lru_.begin()) lru_.splice(lru_.begin(), lru_, e.lru);
}

void PictureCache::EvictToLimits() {
  // The newest entry (the front) always stays: it is about to be drawn.
  while (lru_.size() > 1 && (entries_.size() > limits_.maxEntries || bytes_ > limits_.maxBytes)) Evict(lru_.back());
}

void PictureCache::Evict(uint64_t key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  SDL_DestroyTexture(e.view.texture);
  bytes_ -= e.bytes;
  lru_.erase(e.lru);
  Source& s = sources_[static_cast<uint32_t>(key >> 32)];
  s.sizes.erase(std::remove(s.sizes.begin(), s.sizes.end(), key), s.sizes.end());
  s.prepared = {};  // a prepared range lost a raster: the next Prepare makes it again
  entries_.erase(it);
}

}  // namespace engine
