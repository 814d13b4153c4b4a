// The end of the witch's run, the same whatever touched her (a wave enemy,
// an enemy projectile): she vanishes in a burst of skulls, her fire stops,
// the play controls go and the game-over sequence begins.
#pragma once

#include "engine/core/GameObject.h"

namespace game {

class WitchDeath {
 public:
  // False, doing nothing, when she is already down (two hazards in one step)
  // or the level is already won.
  static bool Kill(engine::GameObject& witch);
};

}  // namespace game
