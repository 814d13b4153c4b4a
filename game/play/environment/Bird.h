// A distant bird crossing the sky: picks its speed and size, and (unless it
// was placed in the scene) its place off the right edge.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Bird : public engine::Behaviour {
  MOONBROOM_COMPONENT(Bird)
 public:
  bool isstartingbird = false;
  // State: drift speed to the left, units per second.
  float Speed = 1;

  // Set by the spawner that keeps it: past the left edge it is put away for
  // the next spawn instead of destroyed.
  bool Recycled = false;
  // The longest a spawned one takes from its start (x up to 16) past the left
  // edge, at its slowest speed: seconds.
  static constexpr float kLongestCrossing = 9;

  // A bird's scale, drawn at random: a smaller bird reads as a farther one.
  static constexpr float kSmallest = 0.2f, kLargest = 0.4f;

  void Awake() override;
  void Start() override;
  void Update() override;
  // A kept bird sent across again: new speed, size and place.
  void Respawn() { Place(); }

 private:
  void Place();
  bool placed_ = false;
};

}  // namespace game
