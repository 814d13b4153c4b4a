/*
 * Turns a surface into spans of visible pixels and paints those spans back into a 32-bit target.
 * From converts the raster to packed ARGB and hands each row to AddRow, which appends to three
 * vectors: the pixels, the spans that index them and each row's first span. Rows must be added
 * from top to bottom, since a row is found again only by its place in rowStarts_. Draw then reads
 * the vectors without changing them.
 */
#include "engine/render/PixelRuns.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint32_t Alpha(uint32_t argb) { return argb >> 24; }

// SDL's blend of a half-transparent pixel over an opaque one, red with blue
// and green apart, eight bits of alpha: the same sum to the last bit.
uint32_t Blend(uint32_t source, uint32_t under) {
  // A difference may wrap below zero; the masks drop the borrowed bits afterwards. With alpha 128,
  // green 0 over 255 gives 127.
  const uint32_t alpha = Alpha(source);
  uint32_t redBlue = under & 0xff00ff;
  redBlue = (redBlue + (((source & 0xff00ff) - redBlue) * alpha >> 8)) & 0xff00ff;
  uint32_t green = under & 0xff00;
  green = (green + (((source & 0xff00) - green) * alpha >> 8)) & 0xff00;
  return redBlue | green | 0xff000000;
}

}  // namespace

std::unique_ptr<PixelRuns> PixelRuns::From(SDL_Surface* raster) {
  // Spans hold x and length in 16 bits, so a raster wider than 65535 is refused.
  if (!raster || raster->w <= 0 || raster->h <= 0 || raster->w > 0xffff) return nullptr;
  std::vector<uint32_t> argb(static_cast<size_t>(raster->w) * static_cast<size_t>(raster->h));
  if (SDL_ConvertPixels(raster->w, raster->h, raster->format->format, raster->pixels, raster->pitch,
                        SDL_PIXELFORMAT_ARGB8888, argb.data(), raster->w * 4) != 0)
    return nullptr;
  auto runs = std::unique_ptr<PixelRuns>(new PixelRuns());
  runs->width_ = raster->w;
  runs->height_ = raster->h;
  runs->rowStarts_.reserve(static_cast<size_t>(raster->h) + 1);
  for (int y = 0; y < raster->h; ++y) runs->AddRow(argb.data() + static_cast<size_t>(y) * raster->w);
  // Closes the last row, so that Draw can read rowStarts_[r + 1] for it too.
  runs->rowStarts_.push_back(static_cast<uint32_t>(runs->spans_.size()));
  runs->pixels_.shrink_to_fit();
  runs->spans_.shrink_to_fit();
  return runs;
}

// Alphas 0, 255, 255, 128 in the first row give an opaque span at x 1 of length 2, then a blended
// one at x 3 whose first pixel is index 2. A wholly transparent row adds no span, so its start
// equals the next row's.
void PixelRuns::AddRow(const uint32_t* row) {
  rowStarts_.push_back(static_cast<uint32_t>(spans_.size()));
  for (int x = 0; x < width_;) {
    const uint32_t alpha = Alpha(row[x]);
    if (alpha == 0) {
      ++x;
      continue;
    }
    const bool blended = alpha < 255;
    int end = x + 1;
    while (end < width_ && Alpha(row[end]) != 0 && (Alpha(row[end]) < 255) == blended) ++end;
    spans_.push_back(
        {static_cast<uint16_t>(x), static_cast<uint16_t>(end - x), blended, static_cast<uint32_t>(pixels_.size())});
    pixels_.insert(pixels_.end(), row + x, row + end);
    x = end;
  }
}

size_t PixelRuns::byteCount() const {
  return pixels_.size() * sizeof(uint32_t) + spans_.size() * sizeof(Span) + rowStarts_.size() * sizeof(uint32_t);
}

void PixelRuns::Draw(uint32_t* target, int pitch, int x, int y, const SDL_Rect& clip) const {
  const int top = std::max(y, clip.y), bottom = std::min(y + height_, clip.y + clip.h);
  const int left = std::max(x, clip.x), right = std::min(x + width_, clip.x + clip.w);
  if (top >= bottom || left >= right) return;
  for (int row = top; row < bottom; ++row) {
    uint32_t* line =
        reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) + static_cast<ptrdiff_t>(row) * pitch);
    const auto r = static_cast<size_t>(row - y);
    for (uint32_t i = rowStarts_[r]; i < rowStarts_[r + 1]; ++i) {
      const Span& s = spans_[i];
      const int from = std::max(x + s.x, left), to = std::min(x + s.x + s.length, right);
      if (to <= from) {
        if (x + s.x >= right) break;  // the rest of the row lies further right
        continue;
      }
      // Skips the pixels cut off on the left: with x -3, s.x 1 and left 0, reading starts 2 pixels
      // into the span.
      const uint32_t* source = pixels_.data() + s.first + (from - x - s.x);
      uint32_t* out = line + from;
      const int n = to - from;
      if (!s.blended) {
        std::memcpy(out, source, static_cast<size_t>(n) * sizeof(uint32_t));
        continue;
      }
      for (int k = 0; k < n; ++k) out[k] = Blend(source[k], out[k]);
    }
  }
}

}  // namespace engine
