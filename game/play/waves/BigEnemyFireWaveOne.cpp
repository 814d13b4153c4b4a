#include "game/play/waves/BigEnemyFireWaveOne.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/play/player/WitchDeath.h"
#include "game/play/waves/PooledFireWave.h"

namespace game {

// Along its own x axis as the template turned it (mirroring included).
void BigEnemyFireWaveOne::Update() {
  engine::Vec2 heading = transform().localToWorld().applyVector({1, 0}).normalized();
  transform().Translate(engine::Vec3(heading * (MovingSpeed * engine::Time::deltaTime())));
}

// A boss shot ends the run but is no wave enemy: it does not report to the waves.
void BigEnemyFireWaveOne::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& witch = other.gameObject();
  if (!witch.CompareTag("Player") || gameObject().isPendingDestroy()) return;
  WitchDeath::Kill(witch);
  PooledFireWave::Remove(gameObject());
}

MOONBROOM_DESCRIBE(BigEnemyFireWaveOne, engine::Behaviour) { MOONBROOM_FIELD(MovingSpeed); }

}  // namespace game
