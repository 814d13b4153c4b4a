// The motion of a dropped pick-up: it drifts slowly to the left across the
// sky (world left, however it is turned) and pulses, so the player sees it
// and has a few seconds to catch it before it leaves the screen.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PickUpDrift : public engine::Behaviour {
  MOONBROOM_COMPONENT(PickUpDrift)
 public:
  float driftSpeed = 1.5f;   // units per second towards world left
  float pulseScale = 1.15f;  // the largest scale of the pulse, times the start
  float pulseSeconds = 0.4f; // one swell (and as long to shrink back)

  void Start() override;
  void Update() override;
};

}  // namespace game
