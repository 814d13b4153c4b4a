// Dresses a shared template in the current stage's pictures: the spawner's
// Enemy1 ... Enemy20 serve every stage, and each stage's numbers should read
// as that stage's creatures rather than tinted copies of another's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class StagePicture : public engine::Behaviour {
  MOONBROOM_COMPONENT(StagePicture)
 public:
  // Entry s - 1 is stage s's look: its animation frames, comma-separated
  // ("stage2/candle_a,stage2/candle_b"). A stage without an entry, or with
  // an empty one, keeps the template's own picture and tint.
  std::vector<std::string> PerStage;

  void Awake() override;
  // Puts on the current stage's look now, once: a kept enemy is dressed
  // when it is made, so its first flight allocates nothing.
  void Dress();

 private:
  int dressedFor_ = 0;  // the stage it wears, once dressed: a kept enemy sent out again is already
};

}  // namespace game
