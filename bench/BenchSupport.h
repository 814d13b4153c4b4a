// What the benchmark programs share: the allocation counter, the steady-frame
// measurement and the offscreen window. Include it in exactly one file of a
// program (it brings the counter's replacement of the global operator new).
#pragma once

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"

namespace benchsupport {

inline constexpr double kFrame = 1.0 / 60;

// Runs `world` a few frames to reach its steady state (starts done, vectors
// grown), then one frame per iteration, and reports the heap allocations of
// a frame as the counter "allocs/frame" (SDL's own as "sdl_allocs/frame").
inline void MeasureSteadyFrames(benchmark::State& state, engine::World& world, int warmFrames = 10) {
  for (int i = 0; i < warmFrames; ++i) world.Frame(kFrame);
  long long frames = 0;
  const long long before = benchalloc::Count(), sdlBefore = benchalloc::SdlCount();
  benchalloc::StackTrace trace;
  for (auto _ : state) {
    world.Frame(kFrame);
    ++frames;
  }
  trace.Stop();
  const double n = static_cast<double>(frames ? frames : 1);
  state.counters["allocs/frame"] = static_cast<double>(benchalloc::Count() - before) / n;
  state.counters["sdl_allocs/frame"] = static_cast<double>(benchalloc::SdlCount() - sdlBefore) / n;
}

// The 1440 x 960 offscreen window the drawing benchmarks draw into.
inline engine::Window& OffscreenWindow() {
  static engine::Window window([] {
    engine::Window::Settings s;
    s.width = 1440;
    s.height = 960;
    s.offscreen = true;
    return s;
  }());
  return window;
}

// One drawn and presented frame of `world` per iteration into the offscreen
// window; reports "allocs/frame", "sdl_allocs/frame" and the wall time of a
// frame as "frame_ms".
inline void MeasureDrawnFrames(benchmark::State& state, engine::World& world) {
  SDL_Renderer* sdl = OffscreenWindow().sdlRenderer();
  long long frames = 0;
  const long long before = benchalloc::Count(), sdlBefore = benchalloc::SdlCount();
  const Uint64 start = SDL_GetPerformanceCounter();
  benchalloc::StackTrace trace;
  for (auto _ : state) {
    world.Frame(kFrame);
    SDL_RenderPresent(sdl);
    ++frames;
  }
  trace.Stop();
  const double seconds =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  const double n = static_cast<double>(frames ? frames : 1);
  state.counters["allocs/frame"] = static_cast<double>(benchalloc::Count() - before) / n;
  state.counters["sdl_allocs/frame"] = static_cast<double>(benchalloc::SdlCount() - sdlBefore) / n;
  state.counters["frame_ms"] = seconds * 1000 / n;
}

// Engine frames timed against the same draws made with nothing but SDL, one
// after the other, each presented, so neither pays for the other's queue.
// SDL's own allocations are counted for each side, presenting included: SDL
// carries out the draws there.
struct InterleavedTimes {
  Uint64 engineTicks = 0, rawTicks = 0;
  long long frames = 0, engineSdlAllocs = 0, rawSdlAllocs = 0;

  template <class EngineFrame, class RawFrame>
  void Add(SDL_Renderer* sdl, EngineFrame engineFrame, RawFrame rawFrame) {
    const long long a0 = benchalloc::SdlCount();
    const Uint64 t0 = SDL_GetPerformanceCounter();
    engineFrame();
    SDL_RenderPresent(sdl);
    const Uint64 t1 = SDL_GetPerformanceCounter();
    const long long a1 = benchalloc::SdlCount();
    rawFrame();
    SDL_RenderPresent(sdl);
    engineTicks += t1 - t0;
    rawTicks += SDL_GetPerformanceCounter() - t1;
    engineSdlAllocs += a1 - a0;
    rawSdlAllocs += benchalloc::SdlCount() - a1;
    ++frames;
  }
  double engineSdlAllocsPerFrame() const { return static_cast<double>(engineSdlAllocs) / static_cast<double>(frames); }
  double rawSdlAllocsPerFrame() const { return static_cast<double>(rawSdlAllocs) / static_cast<double>(frames); }
  static double Milliseconds(Uint64 ticks) {
    return static_cast<double>(ticks) * 1000 / static_cast<double>(SDL_GetPerformanceFrequency());
  }
  double engineMs() const { return Milliseconds(engineTicks) / static_cast<double>(frames); }
  double rawMs() const { return Milliseconds(rawTicks) / static_cast<double>(frames); }
  double ratio() const { return static_cast<double>(engineTicks) / static_cast<double>(rawTicks); }
};

// A fresh progress file of the benchmark's own, in use while it lives; the
// file and its companions are removed before and after.
class ScratchStore {
 public:
  explicit ScratchStore(const std::string& name) {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("moonbroom-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".sqlite");
    Remove();
    store_ = engine::PrefStore::Open(path_.string());
    engine::Prefs::Use(store_.get());
  }
  ~ScratchStore() {
    engine::Prefs::Use(nullptr);
    store_.reset();
    Remove();
  }
  ScratchStore(const ScratchStore&) = delete;
  ScratchStore& operator=(const ScratchStore&) = delete;

 private:
  void Remove() {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::filesystem::remove(path_.string() + suffix, ec);
  }
  std::filesystem::path path_;
  std::unique_ptr<engine::PrefStore> store_;
};

// A destination on whole pixels, as the engine draws unturned pictures.
inline SDL_FRect Snapped(float x, float y, float w, float h) {
  float x0 = std::round(x), y0 = std::round(y);
  return {x0, y0, std::round(x + w) - x0, std::round(y + h) - y0};
}

}  // namespace benchsupport
