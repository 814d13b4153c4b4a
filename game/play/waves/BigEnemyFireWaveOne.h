// One projectile of a boss's fire wave: flies straight along its own x axis
// and ends the witch's run when it touches her.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class BigEnemyFireWaveOne : public engine::Behaviour {
  MOONBROOM_COMPONENT(BigEnemyFireWaveOne)
 public:
  float MovingSpeed = 5;

  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
