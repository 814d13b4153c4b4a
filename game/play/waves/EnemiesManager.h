// The continuous spawner: one enemy a second at a random point off the right
// edge, its kind drawn from a range that grows with the stage and level.
#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace game {

class EnemiesManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(EnemiesManager)
 private:
  int MinLimit = 1;
  int MaxLimit = 2;

 public:
  void Start() override;
  engine::Routine InsEnemy();
  void MinMaxEnemiesInclude(int min, int max);

  // The enemy number for a draw v in [0, 1] and, when the uniform pick
  // applies, a whole number drawn by the caller.
  int PickEnemyNumber(float v) const;
  int minLimit() const { return MinLimit; }
  int maxLimit() const { return MaxLimit; }

 private:
  void SetLimitsForLevel(int stage, int level);
  void SpawnOne();
};

}  // namespace game
