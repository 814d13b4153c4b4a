// The level's progress on the slider of its own object, 0 to 1: it fills by
// one step as each wave of the level is cleared, and is full once the last
// wave is, which on a boss level is when the boss comes up (its own bar takes
// over). It reads the wave progression's counters, so the waves need not know
// of it, and rises smoothly to each new value in real time.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LevelProgress : public engine::Behaviour {
  MOONBROOM_COMPONENT(LevelProgress)
 public:
  float FillSeconds = 0.4f;  // real seconds to rise from empty to full

  void Start() override;
  void Update() override;
  // The share of the level done now, 0 to 1 (the bar rises to it).
  static float Done();
};

}  // namespace game
