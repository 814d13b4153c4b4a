// A curtain of shots falling from the top of the sky. The wave is hung at a
// fixed height over the witch's side of the field instead of at the boss's
// mouth, and its shots sway from side to side as they fall, each row a little
// behind the one below, so the gaps of the curtain wander and she must follow
// one down.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class BigEnemyFireWaveCurtain : public engine::Behaviour {
  MOONBROOM_COMPONENT(BigEnemyFireWaveCurtain)
 public:
  // World height the curtain hangs from (the view ends at 6.4).
  float Top = 7;
  // World x of the curtain's middle, or the witch's x when FollowWitch is set.
  float CentreX = -3;
  bool FollowWitch = false;
  // Side-to-side swing of every shot: half its width, in units, and its period.
  float SwayAmplitude = 0.8f;
  float SwayPeriod = 2.4f;
  // Height over which the swing's phase turns once; 0 sways every row together.
  float SwayWaveLength = 0;
  // State: seconds since the curtain was hung, and each shot's phase.
  float Elapsed = 0;
  std::vector<float> Phases;

  void Start() override;
  void Update() override;

  // How far from its start a shot of this phase has swung after `seconds`.
  float SwayAt(float seconds, float phase) const;
};

}  // namespace game
