/*
 * Queues clipped copies for one surface, then draws them together, split across worker threads
 * when there is enough to draw. Each band of rows replays the queue in order, so overlapping
 * copies stack as they were added. Queued runs are held by pointer and must outlive Run.
 */
#include "engine/render/BlitBatch.h"

#include <algorithm>

#include "engine/core/Workers.h"
#include "engine/render/PixelRuns.h"

namespace engine {

void BlitBatch::Add(SDL_Surface* target, const PixelRuns& runs, int x, int y, const SDL_Rect& clip) {
  // Has to precede the assignment below: the queued copies still belong to the old surface.
  if (target != target_) Run();
  target_ = target;
  const SDL_Rect box{x, y, runs.width(), runs.height()};
  SDL_Rect touched{};
  if (!SDL_IntersectRect(&box, &clip, &touched)) return;
  if (blits_.empty()) top_ = touched.y, bottom_ = touched.y + touched.h;
  top_ = std::min(top_, touched.y);
  bottom_ = std::max(bottom_, touched.y + touched.h);
  blits_.push_back({&runs, x, y, touched});
  const size_t before = pixels_;
  pixels_ += static_cast<size_t>(touched.w) * static_cast<size_t>(touched.h);
  // True only for the copy that crosses the threshold, so once per batch.
  if (before < kBandedPixels && pixels_ >= kBandedPixels) workers_.Expect();
}

void BlitBatch::Run() {
  if (blits_.empty()) return;
  const int rows = bottom_ - top_;
  const int bands = std::min(kMostBands, rows / kBandRows);
  if (pixels_ < kBandedPixels || workers_.threads() == 0 || bands < 2) {
    RunRows(top_, bottom_);
  } else {
    // Neighbouring bands share an edge, so no row is missed or drawn twice: 100 rows in 3 bands
    // split at 33 and 66.
    auto band = [&](int i) { RunRows(top_ + rows * i / bands, top_ + rows * (i + 1) / bands); };
    workers_.ForEachPart(bands, band);
  }
  blits_.clear();
  pixels_ = 0;
}

// Every copy of the batch, in order, cut to rows [top, bottom).
void BlitBatch::RunRows(int top, int bottom) const {
  auto* pixels = static_cast<uint32_t*>(target_->pixels);
  for (const Blit& b : blits_) {
    if (b.clip.y >= bottom || b.clip.y + b.clip.h <= top) continue;
    SDL_Rect cut = b.clip;
    cut.y = std::max(b.clip.y, top);
    cut.h = std::min(b.clip.y + b.clip.h, bottom) - cut.y;
    b.runs->Draw(pixels, target_->pitch, b.x, b.y, cut);
  }
}

}  // namespace engine
