// Turns an object once, when it is created, so that its x axis points at the
// active object carrying a given tag.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class LookAt : public engine::Behaviour {
  MOONBROOM_COMPONENT(LookAt)
 public:
  std::string LookAtName;

  void Awake() override;
};

}  // namespace game
