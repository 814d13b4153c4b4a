// Turns its object once, when created, so that its right points at the
// object tagged LookAtName.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class StraightLineAtPlayer : public engine::Behaviour {
  MOONBROOM_COMPONENT(StraightLineAtPlayer)
 public:
  std::string LookAtName;

  void Awake() override;
};

}  // namespace game
