// Sends a new bird across the sky at a fixed interval, for the whole play scene.
#pragma once

#include "game/play/environment/AmbientSpawner.h"

namespace game {

class FlyingBirdsManager : public AmbientSpawner {
  MOONBROOM_COMPONENT(FlyingBirdsManager)
 public:
  FlyingBirdsManager() : AmbientSpawner("Bird") {}
  float InstentiateBirdAfter = 5;

  void Start() override;
  void InsBird() { SendOne(); }
};

}  // namespace game
