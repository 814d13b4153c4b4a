/*
 * Checks its object late in the frame and ends it through the pool that keeps it, or by plain
 * destruction if no pool does.
 */
#include "game/play/waves/LeaveAreaDestroyer.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "game/play/waves/PooledFireWave.h"
#include "game/play/waves/PooledSpawn.h"

namespace game {

// The edges themselves count as inside: with MaxX 24, x = 24 stays and x = 24.1 goes.
bool LeaveAreaDestroyer::IsOutside(float x, float y) const { return x < MinX || x > MaxX || std::fabs(y) > MaxAbsY; }

void LeaveAreaDestroyer::LateUpdate() {
  engine::GameObject& go = gameObject();
  if (go.isPendingDestroy()) return;
  engine::Vec3 p = go.transform().position();
  // A kept wave's finished shots are still its children, so NoShotsLeft counts them rather than
  // looking at childCount alone.
  bool empty = WhenEmpty && PooledFireWave::NoShotsLeft(go);
  if (!empty && !IsOutside(p.x, p.y)) return;
  if (PooledSpawn::IsKept(go)) PooledSpawn::Remove(go);
  else PooledFireWave::Remove(go);
}

MOONBROOM_DESCRIBE(LeaveAreaDestroyer, engine::Behaviour) {
  MOONBROOM_FIELD(MinX);
  MOONBROOM_FIELD(MaxX);
  MOONBROOM_FIELD(MaxAbsY);
  MOONBROOM_FIELD(WhenEmpty);
}

}  // namespace game
