#include "game/play/enemies/Enemy.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"
#include "game/play/player/Clones.h"
#include "game/play/player/Fire.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/PlayerController.h"

namespace game {
namespace {

using engine::Random;
using engine::Vec3;

constexpr float kShakeReach = 0.1f;

}  // namespace

void Enemy::Awake() { rb = GetComponent<engine::Rigidbody2D>(); }

// Without a body of its own it still flies, by moving itself each step.
void Enemy::FixedUpdate() {
  if (auto* body = rb.get()) body->setVelocity({-speed, 0});
  else transform().Translate({-speed * engine::Time::deltaTime(), 0, 0});
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (gameObject().isPendingDestroy()) return;  // already gone in this step
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("Fire")) TakeHit(go);
  else if (go.CompareTag("Player")) TouchWitch(go);
}

void Enemy::TakeHit(engine::GameObject& projectile) {
  if (!projectile.activeInHierarchy()) return;  // spent on another enemy in this step
  auto* fire = projectile.GetComponent<Fire>();
  CurrentFireHitted += fire ? fire->ThisFireDamageRate : 1;
  if (FirePooling* pool = FirePooling::instance.get()) pool->DestroyFireToPooled(projectile);
  else projectile.SetActive(false);
  StopCoroutine("Shake");
  if (CurrentFireHitted >= KillMeAfterThisFire) {
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->setEnabled(false);
    ShowDeathEffect();
    engine::Destroy(gameObject());
  }
  StartCoroutine("Shake");
}

void Enemy::TouchWitch(engine::GameObject& witch) {
  if (auto* controller = witch.GetComponent<PlayerController>()) controller->Shake();
  ShowDeathEffect();
  engine::Destroy(gameObject());
}

void Enemy::ShowDeathEffect() { Clones::At(KillParticleName, transform().position()); }

// Each shake starts where the enemy stands now, so a hit that cuts one short
// leaves it slightly displaced.
engine::Routine Enemy::Shake() {
  Vec3 start = transform().position();
  for (int i = 0; i < 3; ++i) {
    Vec3 p = transform().position();
    float x = Random::Range(p.x, p.x + Random::Range(-kShakeReach, kShakeReach));
    float y = Random::Range(p.y, p.y + Random::Range(-kShakeReach, kShakeReach));
    transform().setPosition({x, y, 0});
    co_await engine::WaitForSeconds{0.05};
    transform().setPosition({start.x, start.y, 0});
  }
}

MOONBROOM_DESCRIBE(Enemy, engine::Behaviour) {
  type.field("MyDamageToPlayerValue", &Enemy::MyDamageToPlayerValue);
  type.field("speed", &Enemy::speed);
  type.field("KillMeAfterThisFire", &Enemy::KillMeAfterThisFire);
  type.asset("KillParticleName", &Enemy::KillParticleName, "template");
  type.readOnly<int>("CurrentFireHitted", &Enemy::hitsTaken);
  type.field("rb", &Enemy::rb);
  type.routine("Shake", &Enemy::Shake);
}

}  // namespace game
