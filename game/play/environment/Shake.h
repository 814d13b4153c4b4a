// Makes an object wobble forever by shaking its scale back and forth.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Shake : public engine::Behaviour {
  MOONBROOM_COMPONENT(Shake)
 public:
  float ShakeStrength = 0.1f;

  void Start() override;
};

}  // namespace game
