// A distant bird crossing the sky: picks its speed and size, and (unless it
// was placed in the scene) its place off the right edge.
#pragma once

#include "game/play/environment/AmbientDrifter.h"

namespace game {

class Bird : public AmbientDrifter {
  MOONBROOM_COMPONENT(Bird)
 public:
  bool isstartingbird = false;

  // The longest a spawned one takes from its start (x up to 16) past the left
  // edge, at its slowest speed: seconds.
  static constexpr float kLongestCrossing = 9;

  // A bird's scale, drawn at random: a smaller bird reads as a farther one.
  static constexpr float kSmallest = 0.2f, kLargest = 0.4f;

  void Awake() override;

 protected:
  // New speed, size and place.
  void Place() override;
};

}  // namespace game
