/*
 * Switches a shown hit effect off through HitsPooling, or directly when no pool exists, once the
 * call HitsPooling scheduled by name comes due.
 */
#include "game/play/player/AutoDisableHitP.h"

#include "engine/core/Describe.h"
#include "game/play/player/HitsPooling.h"

namespace game {

void AutoDisableHitP::AutoDisableHitPFun() {
  if (HitsPooling* pool = HitsPooling::instance.get()) pool->DestroyEnemyHitPToPooled(gameObject());
  else gameObject().SetActive(false);
}

MOONBROOM_DESCRIBE(AutoDisableHitP, engine::Behaviour) {
  type.method("AutoDisableHitPFun", &AutoDisableHitP::AutoDisableHitPFun);
}

}  // namespace game
