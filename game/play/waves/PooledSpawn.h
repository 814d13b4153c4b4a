// Marks an enemy the spawner keeps for reuse, and remembers it as its
// template made it: its size and which of its parts start switched on. A
// kept enemy that dies or flies off is switched off instead of destroyed;
// sent out again, it is put back as remembered and wakes as a fresh clone
// would. With its spawner gone it is destroyed as usual.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class PooledSpawn : public engine::Behaviour {
  MOONBROOM_COMPONENT(PooledSpawn)
 public:
  // The spawner that keeps the enemy.
  engine::Ref<engine::GameObject> Keeper;

  // Ends `go` the way it should end: a kept enemy is switched off, anything
  // else destroyed.
  static void Remove(engine::GameObject& go);
  // Whether `go` is kept by a spawner that is still there.
  static bool IsKept(const engine::GameObject& go);

  // Remembers the enemy as it is now; call before its first activation.
  void Remember();
  // Puts the enemy back as remembered at `position` and wakes it as new.
  void HandOut(engine::Vec3 position);

 private:
  struct Part {
    engine::Ref<engine::Behaviour> part;
    bool enabled = true;
  };

  std::vector<Part> parts_;
  engine::Vec3 scale_{1, 1, 1};
};

}  // namespace game
