// What every fuzz input runs in: the game's services as a headless run has
// them (assets, seeded randomness, a fixed clock, a progress store of its
// own, the simulated ad networks), and a fresh World for each input so that
// one input never leaves anything for the next.
#pragma once

#include <memory>

#include "engine/core/World.h"

namespace fuzzing {

class FuzzWorld {
 public:
  FuzzWorld();
  ~FuzzWorld();
  engine::World& world() { return *world_; }

 private:
  std::unique_ptr<engine::World> world_;
};

// Once per process: assets, log, store.
void SetUpServices();

}  // namespace fuzzing
