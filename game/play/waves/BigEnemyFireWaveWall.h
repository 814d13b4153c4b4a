// A wall of boss fire with one gap: the wave's column of projectiles is set
// across the whole height of the play area (wherever the boss stands), and
// the projectiles in a gap at a random height are taken out, so the witch
// has to find the way through rather than just keep away from the boss.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BigEnemyFireWaveWall : public engine::Behaviour {
  MOONBROOM_COMPONENT(BigEnemyFireWaveWall)
 public:
  // Height of the way through, in units.
  float GapSize = 2.4f;
  // Lowest and highest centre of the gap (world y).
  float GapLowest = -4;
  float GapHighest = 4;
  // State: where the gap came (world y), for tests and the driver.
  float GapCentre = 0;

  void Awake() override;
};

}  // namespace game
