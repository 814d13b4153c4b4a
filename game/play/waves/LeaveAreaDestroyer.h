// Removes things that have flown out of the play area for good, so a long
// level does not pile up boss shots and spawned enemies off screen. On a
// fire wave's own object it can also remove the wave once all its
// projectiles are gone.
#pragma once

#include "engine/core/Component.h"

namespace game {

class LeaveAreaDestroyer : public engine::Behaviour {
  MOONBROOM_COMPONENT(LeaveAreaDestroyer)
 public:
  // The area: things go in from the right (up to x 16) and leave to the left.
  float MinX = -20;
  float MaxX = 24;
  float MaxAbsY = 12;
  // Also remove the object once it has no children left.
  bool WhenEmpty = false;

  void LateUpdate() override;
  bool IsOutside(float x, float y) const;
};

}  // namespace game
