// A raster's pixels kept in runs along each row, for SDL's software
// renderer: transparent pixels left out, opaque ones copied as they stand,
// only the half-transparent ones blended, with the same sum SDL blends its
// own runs with. Drawn straight into a 32-bit window surface whose red,
// green and blue sit where a raster's do (XRGB or ARGB, the usual ones).
// Drawing reads the runs only, so any number of threads may draw the same
// runs into rows of their own at once.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class PixelRuns {
 public:
  // The runs of `raster` (any pixel format); null when SDL cannot read it.
  static std::unique_ptr<PixelRuns> From(SDL_Surface* raster);
  // Whether runs can be drawn into surfaces of this pixel format.
  static bool Fits(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

  int width() const { return width_; }
  int height() const { return height_; }
  size_t byteCount() const;

  // Into the 32-bit pixels at `target` (`pitch` bytes a row), its top left
  // at (x, y), only inside `clip`, which lies within the target.
  void Draw(uint32_t* target, int pitch, int x, int y, const SDL_Rect& clip) const;

 private:
  // Pixels of one kind, side by side in a row.
  struct Span {
    uint16_t x = 0, length = 0;
    bool blended = false;
    uint32_t first = 0;  // its first pixel in pixels_
  };
  void AddRow(const uint32_t* row);

  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;     // ARGB, the spans' pixels in order
  std::vector<Span> spans_;          // row by row, left to right
  std::vector<uint32_t> rowStarts_;  // each row's first span; one more at the end
};

}  // namespace engine
