// Pictures turned into textures for one SDL renderer. SVG pictures are
// rasterised at the exact whole-pixel size they are drawn at, so they stay
// crisp at every window size; PNG pictures are loaded once and scaled.
// A picture drawn at many sizes (a pulsing pick-up, birds of random sizes)
// is rasterised at size steps instead and shrunk by a few per cent at most,
// so a steady scene soon has every raster it needs and makes no more.
// Least recently used rasters are dropped when the cache grows past its
// bounds, so a window resize or a scale tween cannot grow memory for ever.
// A raster without a transparent pixel is marked opaque and kept in the
// window's own pixel format, so it is copied without blending. For SDL's
// software renderer, a look a raster is drawn with often (mirrored, turned,
// tinted) is baked into a raster of its own (`Baked`), and a raster with
// transparent pixels keeps them in runs too (`TextureView::runs`), so that a
// plain copy skips them.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelRuns.h"
#include "engine/render/RasterLook.h"
#include "engine/render/Renderer.h"

namespace engine {

class PictureCache {
 public:
  struct Limits {
    size_t maxEntries = 2048;
    size_t maxBytes = size_t{256} << 20;
    // New rasters per frame; past it, a picture already cached at a nearby
    // size is scaled instead, so a scale tween does not stall a frame.
    int rastersPerFrame = 24;
    // Rasters as a plain program would make them: none marked opaque, no
    // look baked (the benchmarks' floor).
    bool plain = false;
  };

  explicit PictureCache(SDL_Renderer* renderer);
  PictureCache(SDL_Renderer* renderer, Limits limits);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Distinct exact sizes of one picture before its further sizes go to steps.
  static constexpr size_t kExactSizes = 2;
  // The raster side a drawn side is served from once a picture goes to steps:
  // whole pixels up to 32, then steps 2^(1/16) apart, rounded up, so the
  // raster is never scaled up and never shrunk by more than 4.3 per cent.
  static int StepSide(int side);

  // Empty when the picture does not exist or cannot be read (logged once per name).
  TextureView Get(std::string_view name, int pixelWidth, int pixelHeight);
  // Makes now every raster the picture needs when it is drawn at `drawn`
  // window pixels scaled by any factor in [smallest, largest] (a bird of
  // random size), and puts the picture on steps at once, so no later draw in
  // that range makes a raster. Cheap once the range is covered.
  // At most kMostPrepared rasters are made ahead; the rest as they are met.
  void Prepare(std::string_view name, Vec2 drawn, float smallest, float largest);
  static constexpr size_t kMostPrepared = 64;
  // The picture's own size in design pixels; 0,0 when it does not exist.
  Vec2 NaturalSize(std::string_view name);
  // The raster `view` (from Get) with `look` baked in, once that look has
  // been asked for kBakeAfter times (a fade passes through its levels and
  // bakes none); `view` itself for a plain look. Empty while it is not
  // baked, for a raster that is not this cache's and for renderers that draw
  // looks for nothing (a GPU). A picture drawn at many sizes (on steps:
  // particles, a pulse) changes its tint as it changes size: its tint is
  // left to the draw (`tintBaked` false).
  struct BakedRaster {
    TextureView view;
    bool tintBaked = false;
    explicit operator bool() const { return static_cast<bool>(view); }
  };
  BakedRaster Baked(const TextureView& view, RasterLook look);
  // The same, baked at once however often it was asked for and whatever
  // this frame's ration (a look prepared ahead of its first draw).
  BakedRaster BakeNow(const TextureView& view, RasterLook look);
  static constexpr int kBakeAfter = 4;
  // Rasters larger than this are not baked: a look of theirs is rarely steady.
  static constexpr int kMostBakedPixels = 512 * 512;
  // Starts a frame: a new ration of rasters, and the runs of rasters dropped
  // during the last one freed (its copies from them are carried out by now).
  void BeginFrame() {
    rastersThisFrame_ = 0;
    dropped_.clear();
  }
  void Clear();

  size_t entryCount() const { return entries_.size(); }
  bool bakesLooks() const { return bakes_; }
  size_t byteCount() const { return bytes_; }
  unsigned long long rasterCount() const { return rasters_; }

 private:
  struct PixelSpan {
    int x = 0, y = 0;
  };
  // A raster: a picture at a size asked for, with a look (0: none).
  struct Key {
    uint32_t id = 0;
    uint16_t w = 0, h = 0;
    uint64_t look = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Source {
    std::string name;
    bool ok = false;
    bool svg = false;
    std::string bytes;  // the SVG text, read once
    Vec2 natural{};
    TextureView png;         // PNG: one texture at its own size
    std::vector<Key> sizes;  // cached plain rasters of this source
    PixelSpan prepared{};    // the widths Prepare covered; 0,0: none
  };
  struct Entry {
    TextureView view;
    std::unique_ptr<PixelRuns> runs;  // view.runs
    size_t bytes = 0;
    std::list<Key>::iterator lru;
  };

  // Room for a picture's rasters: a prepared bird needs a few dozen.
  static constexpr size_t kSizesReserved = kMostPrepared;

  BakedRaster Bake(const TextureView& view, RasterLook look, bool now);
  Source* FindSource(std::string_view name);
  Entry* Find(const Key& key);
  static bool Stepped(const Source& s);
  void LoadSource(Source& s);
  TextureView Rasterise(Source& s, const Key& key);
  SDL_Surface* RasterSurface(Source& s, const Key& key);
  TextureView Texture(SDL_Surface* surface, bool added = false);
  Entry* WithinAStep(Source& s, int w, int h);
  TextureView Nearest(Source& s, int w, int h);
  bool SeenOften(const Key& key);
  void Touch(Entry& e);
  static void Destroy(const TextureView& view);
  void EvictToLimits();
  void Evict(const Key& key);
  static Key PlainKey(uint32_t id, int w, int h);

  SDL_Renderer* renderer_;
  Limits limits_;
  Uint32 opaqueFormat_ = SDL_PIXELFORMAT_UNKNOWN;  // the window's, when textures can have it
  bool bakes_ = false;
  std::map<std::string, uint32_t, std::less<>> ids_;
  std::vector<Source> sources_;
  size_t lastSource_ = 0;  // the source asked for last
  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::unordered_map<SDL_Texture*, Key> keys_;  // the plain rasters' keys, by texture
  std::list<Key> lru_;                          // front: most recently used
  std::vector<std::unique_ptr<PixelRuns>> dropped_;
  // How often each look not yet baked was asked for, in buckets by key: a
  // shared bucket only bakes a look a little sooner.
  std::vector<uint8_t> seen_;
  size_t bytes_ = 0;
  int rastersThisFrame_ = 0;
  unsigned long long rasters_ = 0;
};

}  // namespace engine
