// Per-frame cost of advancing 1,000 running tweens (a mix of moves, paths,
// scale changes and shakes) and the heap allocations of a steady-state
// frame, which should be none.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;

void StartOne(engine::GameObject& go, int i) {
  const float f = static_cast<float>(i % 17);
  switch (i % 5) {
    case 0: Tweens::MoveTo(go, {f, -f, 0}, 1.5f).SetLoops(-1, LoopType::Yoyo); break;
    case 1: Tweens::MoveBy(go, {0, 2, 0}, 1).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); break;
    case 2:
      Tweens::MovePath(go, {{f, 1, 0}, {f + 3, 4, 0}, {f + 6, 0, 0}, {f, 1, 0}}, 4, engine::PathType::CatmullRom,
                       engine::PathMode::SideScroller2D, 5)
          .SetLookAhead(0.01f)
          .SetEase(Ease::Linear)
          .SetLoops(-1);
      break;
    case 3: Tweens::ScaleTo(go, {1.5f, 1.5f, 1}, 0.8f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
    default: Tweens::ShakeScale(go, 0.75f, 0.1f).SetLoops(-1, LoopType::Yoyo); break;
  }
}

void BM_ThousandRunningTweens(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) StartOne(world.CreateObject("t"), i);
  engine::TweenSystem& tweens = *Tweens::System();
  for (int i = 0; i < 10; ++i) tweens.AdvanceTweens(kFrame, kFrame);  // warm up: every tween started
  long long frames = 0;
  long long before = benchalloc::Count();
  for (auto _ : state) {
    tweens.AdvanceTweens(kFrame, kFrame);
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(benchalloc::Count() - before) / static_cast<double>(frames);
  state.counters["tweens"] = tweens.activeCount();
}
BENCHMARK(BM_ThousandRunningTweens);

// The same through the whole frame, as the game runs it.
void BM_ThousandRunningTweensInFrame(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) StartOne(world.CreateObject("t"), i);
  benchsupport::MeasureSteadyFrames(state, world);
}
BENCHMARK(BM_ThousandRunningTweensInFrame);

}  // namespace

BENCHMARK_MAIN();
