// A drifting cloud. A spawned one picks its speed and place off the right
// edge; one placed in the scene keeps its place. Either may be mirrored.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Cloud : public engine::Behaviour {
  MOONBROOM_COMPONENT(Cloud)
 public:
  bool isstartingcloud = false;
  // State: drift speed to the left, units per second.
  float Speed = 1;

  void Start() override;
  void Update() override;
};

}  // namespace game
