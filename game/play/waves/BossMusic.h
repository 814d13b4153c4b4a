// On a boss: the stage's boss loop plays while any boss is in the fight, and
// the stage's play loop comes back when the last one is gone.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BossMusic : public engine::Behaviour {
  MOONBROOM_COMPONENT(BossMusic)
 public:
  void Start() override;
  void OnDestroy() override;

  // Bosses in the fight now (a witch who touches a boss brings a second one).
  static int BossesInFight() { return bossesInFight; }

 private:
  static inline int bossesInFight = 0;
  bool counted = false;
};

}  // namespace game
