/*
 * Outlines a wave's projectiles when it starts and, for a one-by-one wave, lets a coroutine switch
 * them on in list order.
 */
#include "game/play/waves/BigEnemyFireWave.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "game/core/PlayerSettings.h"

namespace game {

void BigEnemyFireWave::Start() {
  EnemyFirePoint = engine::FindWithTag("BigEnemy");
  for (const auto& fire : MyFires)
    if (fire) PlayerSettings::OutlineShot(*fire);
  // The name must match the one registered with type.routine below.
  if (OnOneByOne) StartCoroutine("OnOneByOneCo");
}

// Projectiles of a one-by-one wave wait inactive in the template until their turn.
engine::Routine BigEnemyFireWave::OnOneByOneCo() {
  for (const auto& fire : MyFires) {
    if (fire) fire->SetActive(true);
    // An empty entry still costs its interval, so a missing shot leaves a pause.
    co_await engine::WaitForSeconds{OnInterval};
  }
}

MOONBROOM_DESCRIBE(BigEnemyFireWave, engine::Behaviour) {
  MOONBROOM_FIELD(MyFires);
  MOONBROOM_FIELD(OnOneByOne);
  MOONBROOM_FIELD(OnInterval);
  MOONBROOM_FIELD(EnemyFirePoint);
  type.routine("OnOneByOneCo", &BigEnemyFireWave::OnOneByOneCo);
}

}  // namespace game
