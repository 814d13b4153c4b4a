/*
 * Settles a projectile's contact with a body and makes bodies shake. Take adds the damage to the
 * caller's running total, returns the projectile to its pool and reports the outcome, with flash,
 * sound and optional effect only if the body survives.
 */
#include "game/play/player/HitReaction.h"

#include "engine/services/Random.h"
#include "game/play/player/Fire.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/HitFlash.h"
#include "game/play/player/HitsPooling.h"
#include "game/play/player/PlaySounds.h"

namespace game {
namespace {

using engine::Random;
using engine::Vec3;

constexpr int kJolts = 3;
constexpr double kJoltSeconds = 0.05;

int DamageOf(const engine::GameObject& projectile) {
  auto* fire = projectile.GetComponent<Fire>();
  return fire ? fire->ThisFireDamageRate : 1;
}

void ReturnToPool(engine::GameObject& projectile) {
  if (FirePooling* pool = FirePooling::instance.get()) pool->DestroyFireToPooled(projectile);
  else projectile.SetActive(false);
}

}  // namespace

HitReaction::Outcome HitReaction::Take(engine::GameObject& struck, engine::GameObject& projectile, int& damageTaken,
                                       int health, Look look) {
  // Back in the pool already: it struck another one earlier in this step.
  if (!projectile.activeInHierarchy()) return Outcome::Spent;
  damageTaken += DamageOf(projectile);
  // Switching the projectile off here is what makes a second Take in the same step report Spent.
  ReturnToPool(projectile);
  // Damage counts up towards health: with health 3 and 2 already taken, a projectile of rate 1
  // kills.
  if (damageTaken >= health) return Outcome::Killed;
  ShowStruck(struck, projectile.transform(), look);
  return Outcome::Struck;
}

void HitReaction::ShowStruck(engine::GameObject& struck, const engine::Transform& projectile, Look look) {
  HitFlash::On(struck);
  PlaySounds::Hit();
  if (look != Look::HitEffect) return;
  if (HitsPooling* hits = HitsPooling::instance.get()) hits->EnemyHitPToPooled(projectile);
}

engine::Routine HitReaction::Shake(engine::Transform& body, engine::Vec2 reach) {
  Vec3 start = body.position();
  for (int i = 0; i < kJolts; ++i) {
    Vec3 p = body.position();
    float x = Random::Range(p.x, p.x + Random::Range(-reach.x, reach.x));
    float y = Random::Range(p.y, p.y + Random::Range(-reach.y, reach.y));
    body.SetPosition({x, y, 0});
    co_await engine::WaitForSeconds{kJoltSeconds};
    // Restoring the start keeps the jolts from adding up, and also overwrites any x or y movement
    // made during the wait.
    body.SetPosition({start.x, start.y, 0});
  }
}

}  // namespace game
