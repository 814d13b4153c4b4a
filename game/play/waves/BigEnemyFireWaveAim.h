// Turns a whole fire wave towards the witch as it is created, so a burst
// drawn heading left (180 degrees) comes at her wherever she flies.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BigEnemyFireWaveAim : public engine::Behaviour {
  MOONBROOM_COMPONENT(BigEnemyFireWaveAim)
 public:
  // The heading, in degrees, that the wave's projectiles are drawn with.
  float BaseHeading = 180;

  void Start() override;
};

}  // namespace game
