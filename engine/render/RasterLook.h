// How a raster is drawn besides its size: mirrored, turned and tinted.
// SDL's software renderer does each of these per pixel on every draw, on
// slow paths that allocate; a look baked into a raster of its own makes the
// draw a plain copy. Looks are quantised (whole degrees, 32 levels of each
// tint channel) so that a steady scene needs only a few of them.
// SDL also plans each texture's copy for one way of drawing it, and plans
// again (allocating) each time a draw changes the way: scaled or not, added
// (a hit flash) or blended. A raster drawn more than one way therefore gets
// a twin of the same pixels for the other way (`Stretched`, `Added`).
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class RasterLook {
 public:
  static constexpr int kTintLevels = 32;

  RasterLook() = default;
  // `degrees` clockwise on screen, rounded to a whole degree; `tint` to the nearest levels.
  RasterLook(bool flipX, bool flipY, float degrees, Color tint);
  static RasterLook FromCode(uint64_t code);
  // The same look, for a twin drawn scaled, or added on top.
  RasterLook Stretched() const { return RasterLook(code_ | kStretchedBit); }
  RasterLook Added() const { return RasterLook(code_ | kAddedBit); }
  RasterLook Untinted() const;

  // 0 for the raster as it is; distinct looks have distinct codes.
  uint64_t code() const { return code_; }
  bool plain() const { return code_ == 0; }
  bool turned() const { return degrees() != 0; }
  bool flipped() const { return (code_ & 3) != 0; }
  bool added() const { return (code_ & kAddedBit) != 0; }
  bool stretched() const { return (code_ & kStretchedBit) != 0; }
  bool tinted() const;
  int degrees() const;  // 0..359

  // A new ARGB8888 surface (the caller frees it) of `plain` mirrored, then
  // turned about its centre, then tinted as SDL's colour and alpha modulation
  // would. Turned, it is the turned picture's bounding box, with the
  // picture's centre at its centre. Null when SDL cannot make the surface.
  SDL_Surface* Apply(SDL_Surface* plain) const;

  // Whether every pixel of `surface` is fully opaque.
  static bool Opaque(SDL_Surface* surface);

 private:
  static constexpr uint64_t kAddedBit = uint64_t{1} << 31, kStretchedBit = uint64_t{1} << 32;
  explicit RasterLook(uint64_t code) : code_(code) {}
  uint8_t Level(int channel) const;  // 0..kTintLevels-1, full: kTintLevels-1
  void MirrorInto(SDL_Surface* from, SDL_Surface* to) const;
  void TurnInto(SDL_Surface* from, SDL_Surface* to) const;
  void TintInPlace(SDL_Surface* surface) const;

  // Bit 0: flipX, bit 1: flipY, bits 2-10: degrees, then 5 bits per tint
  // channel (r, g, b, a) holding how many levels below full it is; bit 31:
  // added, bit 32: stretched.
  uint64_t code_ = 0;
};

}  // namespace engine
