/*
 * Packs mirroring, a turn and a tint into one integer and bakes that look into a copy of a
 * surface. The constructor rounds its arguments into bit fields, and the pixel methods work from
 * those fields alone, so equal codes give equal pixels from the same surface. Apply converts to
 * ARGB8888 first, which the 32-bit loops rely on, then either turns or mirrors, and tints last.
 * The added and stretched bits leave the pixels as they are.
 */
#include "engine/render/RasterLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr uint64_t kFlipXBit = 1, kFlipYBit = 2;
constexpr int kDegreesShift = 2, kTintShift = 11, kLevelBits = 5;
constexpr uint64_t kDegreesMask = 0x1ff, kLevelMask = (1u << kLevelBits) - 1;
constexpr uint64_t kTintMask = ((uint64_t{1} << (4 * kLevelBits)) - 1) << kTintShift;
constexpr int kFull = RasterLook::kTintLevels - 1;

Uint32* Row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

// The level's modulation byte, as SDL takes a colour or alpha modulation.
unsigned Modulation(uint8_t level) { return (level * 255u + kFull / 2) / kFull; }

SDL_Surface* Argb(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0); }

}  // namespace

RasterLook::RasterLook(bool flipX, bool flipY, float degrees, Color tint) {
  // Rounding comes before the wrap, so 359.6 becomes 0 rather than 360; -30 becomes 330.
  long whole = std::lround(degrees) % 360;
  if (whole < 0) whole += 360;
  code_ = (flipX ? kFlipXBit : 0) | (flipY ? kFlipYBit : 0) | (static_cast<uint64_t>(whole) << kDegreesShift);
  const float channels[4] = {tint.r, tint.g, tint.b, tint.a};
  for (int c = 0; c < 4; ++c) {
    const auto level = static_cast<uint64_t>(std::lround(Clamp01(channels[c]) * kFull));
    // Stored as steps below full, so an opaque white tint leaves these bits zero and the look can
    // be plain. A channel of 0.5 rounds to level 16 and stores 15.
    code_ |= (kFull - level) << (kTintShift + kLevelBits * c);
  }
}

RasterLook RasterLook::FromCode(uint64_t code) { return RasterLook(code); }

int RasterLook::degrees() const { return static_cast<int>((code_ >> kDegreesShift) & kDegreesMask); }

uint8_t RasterLook::Level(int channel) const {
  return static_cast<uint8_t>(kFull - ((code_ >> (kTintShift + kLevelBits * channel)) & kLevelMask));
}

RasterLook RasterLook::Untinted() const { return RasterLook(code_ & ~kTintMask); }

bool RasterLook::tinted() const { return (code_ & kTintMask) != 0; }

bool RasterLook::Opaque(SDL_Surface* s) {
  const Uint32 amask = s->format->Amask;
  if (amask == 0) return true;
  // Rows are read as 32-bit pixels, so a surface with an alpha mask and another pixel size counts
  // as not opaque, unread.
  if (s->format->BytesPerPixel != 4) return false;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = Row(s, y);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) return false;
  }
  return true;
}

SDL_Surface* RasterLook::Apply(SDL_Surface* plain) const {
  SDL_Surface* from = Argb(plain);
  if (!from) return nullptr;
  SDL_Surface* to = from;
  if (turned()) {
    const double radians = degrees() * std::numbers::pi / 180;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    // The small subtraction absorbs rounding noise: at 90 degrees the computed cosine is not quite
    // zero, and a 100 by 50 picture would come out 51 wide instead of 50.
    const int w = std::max(1, static_cast<int>(std::ceil(from->w * c + from->h * s - 1e-3)));
    const int h = std::max(1, static_cast<int>(std::ceil(from->w * s + from->h * c - 1e-3)));
    to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (to) TurnInto(from, to);
  } else if (code_ & (kFlipXBit | kFlipYBit)) {
    to = SDL_CreateRGBSurfaceWithFormat(0, from->w, from->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (to) MirrorInto(from, to);
  }
  // The converted copy is freed even when the second surface could not be made; `to` is null then,
  // and so is the result.
  if (to != from) SDL_FreeSurface(from);
  if (to && tinted()) TintInPlace(to);
  return to;
}

void RasterLook::MirrorInto(SDL_Surface* from, SDL_Surface* to) const {
  const bool fx = code_ & kFlipXBit, fy = code_ & kFlipYBit;
  for (int y = 0; y < to->h; ++y) {
    const Uint32* src = Row(from, fy ? from->h - 1 - y : y);
    Uint32* dst = Row(to, y);
    for (int x = 0; x < to->w; ++x) dst[x] = src[fx ? from->w - 1 - x : x];
  }
}

// Each pixel takes the picture's pixel under its centre, turned back: the
// nearest one, as SDL turns a picture that is not smoothed.
void RasterLook::TurnInto(SDL_Surface* from, SDL_Surface* to) const {
  const bool fx = code_ & kFlipXBit, fy = code_ & kFlipYBit;
  const double radians = degrees() * std::numbers::pi / 180;
  const double c = std::cos(radians), s = std::sin(radians);
  const double halfW = to->w / 2.0, halfH = to->h / 2.0, srcHalfW = from->w / 2.0, srcHalfH = from->h / 2.0;
  for (int y = 0; y < to->h; ++y) {
    Uint32* dst = Row(to, y);
    const double py = y + 0.5 - halfH;
    for (int x = 0; x < to->w; ++x) {
      const double px = x + 0.5 - halfW;
      // Floor sends -0.3 to -1, which the bounds test rejects; a bare cast would give 0 and repeat
      // the edge pixels outside the picture.
      const auto u = static_cast<int>(std::floor(px * c + py * s + srcHalfW));
      const auto v = static_cast<int>(std::floor(-px * s + py * c + srcHalfH));
      if (u < 0 || v < 0 || u >= from->w || v >= from->h) {
        dst[x] = 0;
        continue;
      }
      // Mirroring the position after it is turned back amounts to mirroring the picture before the
      // turn.
      dst[x] = Row(from, fy ? from->h - 1 - v : v)[fx ? from->w - 1 - u : u];
    }
  }
}

void RasterLook::TintInPlace(SDL_Surface* surface) const {
  // Level 16 modulates by 132, so a channel of 200 becomes 103. Alpha is scaled on its own; the
  // colours are not multiplied by it.
  const unsigned r = Modulation(Level(0)), g = Modulation(Level(1)), b = Modulation(Level(2)), a = Modulation(Level(3));
  auto scale = [](Uint32 pixel, int shift, unsigned by) { return (((pixel >> shift) & 0xff) * by / 255) << shift; };
  for (int y = 0; y < surface->h; ++y) {
    Uint32* row = Row(surface, y);
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 p = row[x];
      row[x] = scale(p, 24, a) | scale(p, 16, r) | scale(p, 8, g) | scale(p, 0, b);
    }
  }
}

}  // namespace engine
