// One of the witch's projectiles: flies along its own right at Speed and goes
// back to its pool once past the right edge of play.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Fire : public engine::Behaviour {
  MOONBROOM_COMPONENT(Fire)
 public:
  // Past this x a projectile has left the screen for good.
  static constexpr float kLeaveX = 14;

  int ThisFireDamageRate = 1;
  float Speed = 15;

  void Update() override;
};

}  // namespace game
