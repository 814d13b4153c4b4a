// A drifting cloud. A spawned one picks its speed and place off the right
// edge; one placed in the scene keeps its place. Either may be mirrored.
#pragma once

#include "engine/core/Math.h"
#include "game/play/environment/AmbientDrifter.h"

namespace game {

class Cloud : public AmbientDrifter {
  MOONBROOM_COMPONENT(Cloud)
 public:
  bool isstartingcloud = false;

  // The longest a spawned one takes from its start (x up to 16) past the left
  // edge, at its slowest speed: seconds.
  static constexpr float kLongestCrossing = 36;

  void Awake() override;
  // A kept cloud sent across again: new speed, place and facing.
  void Respawn() override;
  bool FacesEitherWay() const override { return true; }

 protected:
  void Place() override;

 private:
  engine::Vec3 baseScale_{1, 1, 1};
};

}  // namespace game
