#include "game/play/enemies/Enemy.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/play/player/HitFlash.h"
#include "game/play/player/HitReaction.h"
#include "game/play/player/HitsPooling.h"
#include "game/play/player/PlaySounds.h"
#include "game/play/player/PlayerController.h"
#include "game/play/waves/PooledSpawn.h"

namespace game {
namespace {

constexpr engine::Vec2 kShakeReach{0.1f, 0.1f};

}  // namespace

// Also wakes an enemy the spawner sends out again: it starts unhurt.
void Enemy::Awake() {
  CurrentFireHitted = 0;
  rb = GetComponent<engine::Rigidbody2D>();
  HitFlash::Prepare(gameObject());
}

// Without a body of its own it still flies, by moving itself each step.
void Enemy::FixedUpdate() {
  if (auto* body = rb.get()) body->SetVelocity({-speed, 0});
  else transform().Translate({-speed * engine::Time::deltaTime(), 0, 0});
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
  // Already gone in this step: destroyed, or switched off to be sent out again.
  if (gameObject().isPendingDestroy() || !gameObject().activeInHierarchy()) return;
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Fire")) TakeHit(go);
  else if (go.CompareTag("Player")) TouchWitch(go);
}

// A killing hit starts no shake: the enemy is gone before the next frame shows it.
void Enemy::TakeHit(engine::GameObject& projectile) {
  auto outcome =
      HitReaction::Take(gameObject(), projectile, CurrentFireHitted, KillMeAfterThisFire, HitReaction::Look::Plain);
  if (outcome == HitReaction::Outcome::Spent) return;
  StopCoroutine("Shake");
  if (outcome == HitReaction::Outcome::Killed) {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    ShowDeathEffect();
    PlaySounds::EnemyDeath();
    PooledSpawn::Remove(gameObject());
    return;
  }
  StartCoroutine("Shake");
}

void Enemy::TouchWitch(engine::GameObject& witch) {
  if (auto* controller = witch.GetComponent<PlayerController>()) controller->Shake();
  ShowDeathEffect();
  PooledSpawn::Remove(gameObject());
}

void Enemy::ShowDeathEffect() { HitsPooling::ShowDeathEffect(KillParticleName, transform().position()); }

// Each shake starts where the enemy stands now, so a hit that cuts one short
// leaves it slightly displaced.
engine::Routine Enemy::Shake() { return HitReaction::Shake(transform(), kShakeReach); }

MOONBROOM_DESCRIBE(Enemy, engine::Behaviour) {
  MOONBROOM_FIELD(MyDamageToPlayerValue);
  MOONBROOM_FIELD(speed);
  MOONBROOM_FIELD(KillMeAfterThisFire);
  type.asset("KillParticleName", &Enemy::KillParticleName, "template");
  type.readOnly<int>("CurrentFireHitted", &Enemy::hitsTaken);
  MOONBROOM_FIELD(rb);
  type.routine("Shake", &Enemy::Shake);
}

}  // namespace game
