// Sends a new bird across the sky at a fixed interval, for the whole play scene.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FlyingBirdsManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(FlyingBirdsManager)
 public:
  float InstentiateBirdAfter = 5;

  void Start() override;
  void InsBird();
};

}  // namespace game
