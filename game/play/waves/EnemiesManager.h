// The continuous spawner: one enemy a second at a random point off the right
// edge, its kind drawn from a range that grows with the stage and level.
// The enemies it sends are kept and sent again once they are gone.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/play/waves/SpawnPool.h"

namespace game {

class EnemiesManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(EnemiesManager)
 public:
  // State: the lowest enemy number of the uniform pick, and one above the
  // highest, which is also the number of the rare pick.
  int MinLimit = 1;
  int MaxLimit = 2;

  void Start() override;
  void OnDestroy() override;
  engine::Routine InsEnemy();
  void MinMaxEnemiesInclude(int min, int max);

  // The enemy number for a draw v in [0, 1]: the rare pick below 0.3, else
  // a uniform pick from the lower part of the range.
  int PickEnemyNumber(float v) const;
  void SetLimitsForLevel(int stage, int level);

 private:
  void SpawnOne();
  void StockTheRange();

  SpawnPool spawned_;
};

}  // namespace game
