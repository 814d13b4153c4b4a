// Which physics layers touch each other: a 32 x 32 matrix shared by every
// World, all pairs on at start. Switching a pair off ends its contacts at the
// next physics step; switching it on again reports a fresh enter for the
// colliders that still overlap.
#pragma once

#include <cstdint>

namespace engine {

class Physics2D {
 public:
  static constexpr int kLayerCount = 32;

  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Every pair on again (tests and a fresh game start).
  static void ResetLayerCollisions();
  // Grows on every change, so the physics knows when to re-filter its contacts.
  static uint64_t matrixVersion();
};

}  // namespace engine
