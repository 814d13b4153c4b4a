// Cost of one fixed physics step with many colliders on the move: bodies
// integrated, colliders synced, overlaps found and enters dispatched.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// A fixed sequence, so every run measures the same scene.
class Lcg {
 public:
  float Next(float lo, float hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  }

 private:
  uint32_t state_ = 12345;
};

void BM_PhysicsStepMovingColliders(benchmark::State& state) {
  World world;
  Lcg random;
  std::vector<Rigidbody2D*> bodies;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject& go = world.CreateObject("Mover");
    go.layer = i % 3;  // witch, enemies and shots on different layers, as in play
    go.transform().SetPosition({random.Next(-9.6f, 9.6f), random.Next(-6.4f, 6.4f), 0});
    if (i % 2) go.AddComponent<BoxCollider2D>()->size = {random.Next(0.2f, 1.2f), random.Next(0.2f, 1.2f)};
    else go.AddComponent<CircleCollider2D>()->radius = random.Next(0.1f, 0.6f);
    auto* body = go.AddComponent<Rigidbody2D>();
    body->SetVelocity({random.Next(-4, 4), random.Next(-4, 4)});
    bodies.push_back(body);
  }
  PhysicsSystem& physics = PhysicsSystem::Of(world);
  int step = 0;
  for (auto _ : state) {
    physics.PhysicsStep(0.02f);
    // Back and forth over one second, so the crowd stays on screen.
    if (++step % 50 == 0)
      for (Rigidbody2D* body : bodies) body->SetVelocity(body->velocity() * -1.0f);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PhysicsStepMovingColliders)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
