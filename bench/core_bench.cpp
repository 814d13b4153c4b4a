// Per-frame cost of the engine core: updates, due delayed calls and sequences,
// and the heap allocations of a steady-state frame (the goal is none).
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/core/Component.h"
#include "engine/core/Describe.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace {

// Carries one kind of work for each benchmark below: Update for plain frames, Ping for delayed
// calls, Loop for sequences.
class Spinner : public engine::Behaviour {
  MOONBROOM_COMPONENT(Spinner)
 public:
  void Update() override {
    auto p = transform().localPosition();
    p.x += 0.001f;
    transform().SetLocalPosition(p);
  }
  void Ping() { ++pings; }
  engine::Routine Loop() {
    // Endless, so the wait is what hands control back to the frame; without it the first resume
    // would never return.
    for (;;) {
      ++pings;
      co_await engine::WaitForSeconds{0.05};
    }
  }
  int pings = 0;
};

}  // namespace

MOONBROOM_DESCRIBE(Spinner, engine::Behaviour) {
  // These strings are what InvokeRepeating and StartCoroutine are given below, so a renamed entry
  // must change there too.
  type.method("Ping", &Spinner::Ping);
  type.routine("Loop", &Spinner::Loop);
}

namespace {

void BM_ThousandUpdates(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) world.CreateObject("o").AddComponent<Spinner>();
  benchsupport::MeasureSteadyFrames(state, world);
}
BENCHMARK(BM_ThousandUpdates);

void BM_ThousandPendingDelayedCalls(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto* s = world.CreateObject("o").AddComponent<Spinner>();
    s->SetEnabled(false);  // only the calls cost
    // First calls are staggered from 0.5 s to 1.499 s, so they don't all fall due in one frame:
    // once all repeat, 2,000 calls a second make about 33 a frame.
    s->InvokeRepeating("Ping", 0.5f + 0.001f * static_cast<float>(i), 0.5f);
  }
  benchsupport::MeasureSteadyFrames(state, world);
}
BENCHMARK(BM_ThousandPendingDelayedCalls);

void BM_ThousandRunningSequences(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 1000; ++i) {
    auto* s = world.CreateObject("o").AddComponent<Spinner>();
    s->SetEnabled(false);
    // All start together with the same 0.05 s wait, about three frames, so resumes come in bursts,
    // not evenly.
    s->StartCoroutine("Loop");
  }
  benchsupport::MeasureSteadyFrames(state, world);
}
BENCHMARK(BM_ThousandRunningSequences);

}  // namespace

BENCHMARK_MAIN();
