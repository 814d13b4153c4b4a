#include "game/play/enemies/FireEnemy.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/core/PlayerSettings.h"
#include "game/play/player/WitchDeath.h"
#include "game/play/waves/PooledFireWave.h"

namespace game {

// Each flight reads the outline setting afresh (a pooled shot flies many times).
void FireEnemy::OnEnable() { PlayerSettings::OutlineShot(gameObject()); }

void FireEnemy::Update() {
  float heading = transform().rotation() * engine::kDeg2Rad;
  float step = speed * engine::Time::deltaTime();
  transform().Translate({-std::cos(heading) * step, -std::sin(heading) * step, 0});
  if (transform().position().x < kLeaveX) Leave();
}

void FireEnemy::Leave() {
  if (ReturnsToPool) gameObject().SetActive(false);
  else PooledFireWave::Remove(gameObject());  // a kept bundle's shot is only switched off
}

// Only the witch stops it; enemies, pick-ups and her fire are passed through.
void FireEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
  if (gameObject().isPendingDestroy() || !other.gameObject().CompareTag("Player")) return;
  WitchDeath::Kill(other.gameObject());
  Leave();
}

MOONBROOM_DESCRIBE(FireEnemy, engine::Behaviour) { MOONBROOM_FIELD(speed); }

}  // namespace game
