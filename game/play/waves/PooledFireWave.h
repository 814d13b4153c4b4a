// Marks a boss's fire wave as one kept by its boss for reuse, and remembers
// the wave as its template made it: where each shot sat, which shots waited
// inactive, and the state its parts start from. A shot that is done (out of
// the sky, or on the witch) is switched off instead of destroyed, and the
// wave goes back to its boss once all its shots are done; handed out again,
// it is put back as the template made it and wakes as a fresh clone would.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class PooledFireWave : public engine::Behaviour {
  MOONBROOM_COMPONENT(PooledFireWave)
 public:
  // The boss that keeps the wave; with it gone the wave is destroyed as usual.
  engine::Ref<engine::GameObject> Keeper;

  // Ends `go` the way it should end: a kept wave goes back to its keeper, a
  // shot of a kept wave is switched off, anything else is destroyed.
  static void Remove(engine::GameObject& go);
  // Whether `wave` has no shot left in the sky (or waiting to fly).
  static bool NoShotsLeft(const engine::GameObject& wave);

  // Remembers the wave as it is now; call before its first activation.
  void Remember();
  // Puts the wave back as remembered at `position` and wakes it as new.
  void HandOut(engine::Vec3 position);
  bool free() const { return free_; }

 private:
  struct Shot {
    engine::Ref<engine::GameObject> go;
    engine::Vec3 localPosition;
    engine::Vec3 localEuler;
    engine::Vec3 localScale;
    bool active = true;
    bool done = false;
  };
  struct Start {
    std::vector<engine::Ref<engine::GameObject>> fires;
    engine::Vec2 leadVelocity;
    engine::Vec3 leadLastPosition;
    bool leadHasSeen = false;
    float curtainElapsed = 0;
  };

  void ShotDone(engine::GameObject& shot);
  void ReturnToKeeper();
  void RestoreParts();

  std::vector<Shot> shots_;
  Start start_;
  engine::Vec3 euler_;
  engine::Vec3 scale_;
  int done_ = 0;
  bool free_ = true;
};

}  // namespace game
