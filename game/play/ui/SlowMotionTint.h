// A soft tint over the play while time runs slowed (the finger lifted): it
// fades in and out in real time, so slow motion reads at a glance. None with
// reduced motion.
#pragma once

#include "engine/core/Component.h"

namespace game {

class SlowMotionTint : public engine::Behaviour {
  MOONBROOM_COMPONENT(SlowMotionTint)
 public:
  float TintAlpha = 0.18f;    // the image's alpha while slowed
  float FadeSeconds = 0.25f;  // from none to full, and back

  void Update() override;
};

}  // namespace game
