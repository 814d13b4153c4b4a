#include "game/play/waves/BossMusic.h"

#include "engine/core/Describe.h"
#include "game/core/StageMusic.h"

namespace game {

void BossMusic::Start() {
  counted = true;
  if (bossesInFight++ == 0) StageMusic::PlayBossLoop();
}

void BossMusic::OnDestroy() {
  if (!counted) return;  // never joined the fight (destroyed before its first frame)
  counted = false;
  if (--bossesInFight == 0) StageMusic::PlayStageLoop();
}

MOONBROOM_DESCRIBE(BossMusic, engine::Behaviour) {}

}  // namespace game
