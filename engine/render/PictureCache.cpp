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

// The window's pixel format when it has no alpha and the renderer makes
// textures in it: an opaque raster in it is copied row by row, unconverted.
Uint32 OpaqueFormat(SDL_Renderer* renderer, const SDL_RendererInfo& info) {
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  const Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_ALPHA(format) || SDL_BYTESPERPIXEL(format) != 4)
    return SDL_PIXELFORMAT_UNKNOWN;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == format) return format;
  return SDL_PIXELFORMAT_UNKNOWN;
}

constexpr size_t kSeenBuckets = 4096;

}  // namespace

size_t PictureCache::KeyHash::operator()(const Key& k) const {
  uint64_t h = (uint64_t{k.id} << 32) ^ (uint64_t{k.w} << 16) ^ uint64_t { k.h };
  h ^= k.look * 0x9e3779b97f4a7c15ull;
  return std::hash<uint64_t>{}(h ^ (h >> 29));
}

PictureCache::PictureCache(SDL_Renderer* renderer) : PictureCache(renderer, Limits{}) {}

PictureCache::PictureCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits), seen_(kSeenBuckets, 0) {
  sources_.reserve(256);
  entries_.reserve(limits_.maxEntries + 1);
  keys_.reserve(limits_.maxEntries + 1);
  SDL_RendererInfo info{};
  if (!limits_.plain && SDL_GetRendererInfo(renderer_, &info) == 0) {
    opaqueFormat_ = OpaqueFormat(renderer_, info);
    // A GPU mirrors, turns and tints as it draws, for nothing.
    bakes_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
}

PictureCache::~PictureCache() { Clear(); }

void PictureCache::Clear() {
  for (auto& [key, e] : entries_) Destroy(e.view);
  entries_.clear();
  dropped_.clear();
  keys_.clear();
  lru_.clear();
  std::fill(seen_.begin(), seen_.end(), uint8_t{0});
  bytes_ = 0;
  for (Source& s : sources_) {
    if (s.png) SDL_DestroyTexture(s.png.texture);
    s.png = {};
    s.sizes.clear();
  }
  sources_.clear();
  ids_.clear();
  lastSource_ = 0;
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

PictureCache::Key PictureCache::PlainKey(uint32_t id, int w, int h) {
  return {id, static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0};
}

PictureCache::Source* PictureCache::FindSource(std::string_view name) {
  // Particles and rows of shots ask for one picture many times in a row.
  if (lastSource_ < sources_.size() && sources_[lastSource_].name == name) return &sources_[lastSource_];
  if (auto it = ids_.find(name); it != ids_.end()) {
    lastSource_ = it->second;
    return &sources_[it->second];
  }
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
  s.png = Texture(surface);
  SDL_FreeSurface(surface);
  if (!s.png) {
    Log::Error("Picture '" + s.name + "': no texture: " + SDL_GetError());
    return;
  }
  SDL_SetTextureScaleMode(s.png.texture, SDL_ScaleModeLinear);
  s.natural = {static_cast<float>(s.png.width), static_cast<float>(s.png.height)};
  s.ok = true;
}

Vec2 PictureCache::NaturalSize(std::string_view name) {
  Source* s = FindSource(name);
  return s->ok ? s->natural : Vec2{};
}

TextureView PictureCache::Get(std::string_view name, int w, int h) {
  Source* s = FindSource(name);
  if (!s->ok) return {};
  if (!s->svg) return s->png;
  w = std::clamp(w, 1, kMaxSide);
  h = std::clamp(h, 1, kMaxSide);
  uint32_t id = static_cast<uint32_t>(s - sources_.data());
  if (Entry* e = Find(PlainKey(id, w, h))) {
    Touch(*e);
    return e->view;
  }
  if (Stepped(*s)) {
    w = StepSide(w);
    h = StepSide(h);
    if (Entry* e = Find(PlainKey(id, w, h))) {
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
  return Rasterise(*s, PlainKey(id, w, h));
}

bool PictureCache::Stepped(const Source& s) { return s.prepared.x > 0 || s.sizes.size() >= kExactSizes; }

PictureCache::Entry* PictureCache::Find(const Key& key) {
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
      const Key key = PlainKey(id, StepSide(w), StepSide(std::min(h, kMaxSide)));
      if (Find(key)) continue;
      Rasterise(*s, key);
      ++made;
    }
  }
  rastersThisFrame_ = rationed;  // made ahead: the frame's own new sizes still get theirs
}

// A cached raster at most a step larger on each side: shrunk a little, it is
// as good as a new raster at the exact size.
PictureCache::Entry* PictureCache::WithinAStep(Source& s, int w, int h) {
  // The size asked for, from the key: the rasteriser may round a side up by a pixel.
  for (const Key& key : s.sizes)
    if (key.w >= w && key.h >= h && key.w <= StepSide(w) && key.h <= StepSide(h)) return Find(key);
  return nullptr;
}

TextureView PictureCache::Nearest(Source& s, int w, int h) {
  const Entry* best = nullptr;
  long bestDistance = 0;
  for (const Key& key : s.sizes) {
    const Entry& e = entries_.at(key);
    long d = std::labs(e.view.width - w) + std::labs(e.view.height - h);
    if (!best || d < bestDistance) best = &e, bestDistance = d;
  }
  return best ? best->view : TextureView{};
}

TextureView PictureCache::Rasterise(Source& s, const Key& key) {
  ++rastersThisFrame_;
  ++rasters_;
  SDL_Surface* surface = RasterSurface(s, key);
  if (!surface) return {};
  const RasterLook look = RasterLook::FromCode(key.look);
  TextureView view = Texture(surface, look.added());
  // SDL's software renderer blends every pixel of a texture, transparent
  // ones too; the same pixels in runs skip them (a trail of sparks is mostly
  // transparent). Its plain copies are blitted from these.
  std::unique_ptr<PixelRuns> runs;
  if (view && bakes_ && !view.opaque && !look.added() && !look.stretched()) runs = PixelRuns::From(surface);
  SDL_FreeSurface(surface);
  view.runs = runs.get();
  if (!view) {
    Log::Error("Picture '" + s.name + "': no texture: " + SDL_GetError());
    return {};
  }
  lru_.push_front(key);
  Entry& e = entries_[key];
  e.view = view;
  e.bytes = static_cast<size_t>(view.width) * static_cast<size_t>(view.height) * 4 + (runs ? runs->byteCount() : 0);
  e.runs = std::move(runs);
  e.lru = lru_.begin();
  bytes_ += e.bytes;
  if (key.look == 0) {
    s.sizes.push_back(key);
    keys_[view.texture] = key;
  }
  EvictToLimits();
  return view;
}

// The picture at the key's size, with the key's look.
SDL_Surface* PictureCache::RasterSurface(Source& s, const Key& key) {
  SDL_RWops* rw = SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, key.w, key.h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    Log::Error("Picture '" + s.name + "' cannot be rasterised: " + IMG_GetError());
    s.ok = false;
    return nullptr;
  }
  if (key.look == 0) return surface;
  SDL_Surface* looked = RasterLook::FromCode(key.look).Apply(surface);
  SDL_FreeSurface(surface);
  if (!looked) Log::Error("Picture '" + s.name + "': no raster for its look: " + SDL_GetError());
  return looked;
}

// An opaque raster goes to the window's format and is copied unblended; an
// added one (a hit flash's twin) adds.
TextureView PictureCache::Texture(SDL_Surface* surface, bool added) {
  const bool opaque = !added && !limits_.plain && RasterLook::Opaque(surface);
  SDL_Surface* converted = nullptr;
  if (opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN && surface->format->format != opaqueFormat_)
    converted = SDL_ConvertSurfaceFormat(surface, opaqueFormat_, 0);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, converted ? converted : surface);
  if (converted) SDL_FreeSurface(converted);
  if (!texture) return {};
  SDL_SetTextureBlendMode(texture, added ? SDL_BLENDMODE_ADD : opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  return {texture, surface->w, surface->h, opaque};
}

PictureCache::BakedRaster PictureCache::Baked(const TextureView& view, RasterLook look) {
  return Bake(view, look, false);
}

PictureCache::BakedRaster PictureCache::BakeNow(const TextureView& view, RasterLook look) {
  return Bake(view, look, true);
}

PictureCache::BakedRaster PictureCache::Bake(const TextureView& view, RasterLook look, bool now) {
  if (!bakes_ || !view) return {};
  auto it = keys_.find(view.texture);
  if (it == keys_.end()) return {};
  Key key = it->second;
  Source& s = sources_[key.id];
  const bool tintBaked = !(look.tinted() && Stepped(s));
  if (!tintBaked) look = look.Untinted();
  if (look.plain()) return {view, tintBaked};
  if (static_cast<long>(view.width) * view.height > kMostBakedPixels) return {};
  key.look = look.code();
  if (Entry* e = Find(key)) {
    Touch(*e);
    return {e->view, tintBaked};
  }
  if (!s.ok || (!now && (!SeenOften(key) || rastersThisFrame_ >= limits_.rastersPerFrame))) return {};
  return {Rasterise(s, key), tintBaked};
}

void PictureCache::Destroy(const TextureView& view) { SDL_DestroyTexture(view.texture); }

bool PictureCache::SeenOften(const Key& key) {
  uint8_t& seen = seen_[KeyHash{}(key) % seen_.size()];
  if (seen < kBakeAfter) ++seen;
  return seen >= kBakeAfter;
}

void PictureCache::Touch(Entry& e) {
  if (e.lru != lru_.begin()) lru_.splice(lru_.begin(), lru_, e.lru);
}

void PictureCache::EvictToLimits() {
  // The newest entry (the front) always stays: it is about to be drawn.
  while (lru_.size() > 1 && (entries_.size() > limits_.maxEntries || bytes_ > limits_.maxBytes)) Evict(lru_.back());
}

void PictureCache::Evict(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  Entry& e = it->second;
  if (key.look == 0) {
    keys_.erase(e.view.texture);
    Source& s = sources_[key.id];
    s.sizes.erase(std::remove(s.sizes.begin(), s.sizes.end(), key), s.sizes.end());
    s.prepared = {};  // a prepared range lost a raster: the next Prepare makes it again
  }
  Destroy(e.view);
  // A copy from its runs may still wait in this frame's batch.
  if (e.runs) dropped_.push_back(std::move(e.runs));
  bytes_ -= e.bytes;
  lru_.erase(e.lru);
  entries_.erase(it);
}

}  // namespace engine
