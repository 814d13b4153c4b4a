// Plain copies from runs waiting, in the order they were drawn, to be put
// into the window's surface. SDL's software renderer draws into the same
// surface, so the batch is carried out before SDL draws anything more and
// before the frame is shown. A big batch (a sky full of shots) is carried
// out in bands of rows, a band at a time on each worker, every copy cut to
// the band: each pixel gets the same copies in the same order as in one
// pass, so the picture is the same, and a band's rows stay in its core's
// cache. The workers are woken as soon as the batch is big enough, so they
// are awake when it is carried out.
#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

class PixelRuns;
class Workers;

class BlitBatch {
 public:
  // Below this many pixels in all, the batch is carried out in one pass:
  // the workers' waking and the bands' cuts would cost more than they save.
  static constexpr size_t kBandedPixels = 200 * 1024;
  static constexpr int kBandRows = 32;  // the fewest rows in a band
  static constexpr int kMostBands = 16;

  // Big batches are shared among `workers`.
  explicit BlitBatch(Workers& workers) : workers_(workers) { blits_.reserve(4096); }

  // `runs` at (x, y) in the pixels of `target` (32 bits a pixel, unlocked),
  // inside `clip` (already within the target). The runs must outlive the
  // next Run, and nothing else may draw into the target until then.
  void Add(SDL_Surface* target, const PixelRuns& runs, int x, int y, const SDL_Rect& clip);
  bool empty() const { return blits_.empty(); }

  // Every copy is in the target once this returns; the batch is empty.
  void Run();

 private:
  struct Blit {
    const PixelRuns* runs;
    int x, y;
    SDL_Rect clip;  // the part of the target it may touch: its box within its clip
  };
  void RunRows(int top, int bottom) const;

  Workers& workers_;
  SDL_Surface* target_ = nullptr;
  std::vector<Blit> blits_;
  size_t pixels_ = 0;
  int top_ = 0, bottom_ = 0;  // the rows the batch touches
};

}  // namespace engine
