// One fire wave of a boss: a bundle of projectiles created at the boss's fire
// point, either all flying at once or let go one after another.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class BigEnemyFireWave : public engine::Behaviour {
  MOONBROOM_COMPONENT(BigEnemyFireWave)
 public:
  std::vector<engine::Ref<engine::GameObject>> MyFires;
  bool OnOneByOne = false;
  float OnInterval = 0.1f;
  // State: the boss, looked up before the first frame.
  engine::Ref<engine::GameObject> EnemyFirePoint;

  void Start() override;
  engine::Routine OnOneByOneCo();
};

}  // namespace game
