// How the witch's fire strikes: one hit of a projectile on an enemy or a
// boss, and the jolt of a struck body. The simple enemy, the wave enemy and
// the boss count their hits here; they and the witch shake here.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class HitReaction {
 public:
  enum class Outcome {
    Spent,   // the projectile was already used up on another in this step: no hit
    Struck,  // a hit that leaves it alive
    Killed,  // the hit that used up its health
  };
  // What a hit that leaves the struck one alive shows at the impact.
  enum class Look { Plain, HitEffect };

  // One hit of `projectile` on `struck`: its damage (the projectile's
  // ThisFireDamageRate, 1 without one) is added to `damageTaken`, the
  // projectile goes back to the witch's pool, and a hit short of `health`
  // shows as `look` asks. Dying is the caller's business.
  static Outcome Take(engine::GameObject& struck, engine::GameObject& projectile, int& damageTaken, int health,
                      Look look);

  // Three jolts: to a random point near where `body` stands (x between x
  // and x plus a random offset within ±reach.x, likewise y), 0.05 s of game
  // time there, then back to where the shake began, always on the z = 0
  // plane. A shake cut short leaves the body where it was jolted to.
  static engine::Routine Shake(engine::Transform& body, engine::Vec2 reach);

 private:
  // Everything a surviving hit shows on the struck one and at the impact.
  static void ShowStruck(engine::GameObject& struck, const engine::Transform& projectile, Look look);
};

}  // namespace game
