// The motion of a dropped pick-up: it drifts slowly to the left across the
// sky (world left, however it is turned) and pulses, so the player sees it
// and has a few seconds to catch it before it leaves the screen. It keeps
// inside the view and fades away once the level is won.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PickUpDrift : public engine::Behaviour {
  MOONBROOM_COMPONENT(PickUpDrift)
 public:
  float driftSpeed = 1.5f;    // units per second towards world left
  float pulseScale = 1.15f;   // the largest scale of the pulse, times the start
  float pulseSeconds = 0.4f;  // one swell (and as long to shrink back)
  // The band of the view it stays in (world y), clear of the interface's plates.
  float minY = -1e9f;
  float maxY = 1e9f;
  float fadeSeconds = 0.5f;  // once the level is over it fades out in this long, then goes

  void Start() override;
  void Update() override;

 private:
  static bool LevelOver();
  void FadeOut();
  bool fading_ = false;
};

}  // namespace game
