// A drifting cloud. A spawned one picks its speed and place off the right
// edge; one placed in the scene keeps its place. Either may be mirrored.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Cloud : public engine::Behaviour {
  MOONBROOM_COMPONENT(Cloud)
 public:
  bool isstartingcloud = false;
  // State: drift speed to the left, units per second.
  float Speed = 1;

  // Set by the spawner that keeps it: past the left edge it is put away for
  // the next spawn instead of destroyed.
  bool Recycled = false;
  // The longest a spawned one takes from its start (x up to 16) past the left
  // edge, at its slowest speed: seconds.
  static constexpr float kLongestCrossing = 36;

  void Awake() override;
  void Start() override;
  void Update() override;
  // A kept cloud sent across again: new speed, place and facing.
  void Respawn();

 private:
  void Place();
  engine::Vec3 baseScale_{1, 1, 1};
  bool placed_ = false;
};

}  // namespace game
