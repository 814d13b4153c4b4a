// What a cloud and a bird share: they drift left across the sky at their
// Speed and are gone past the left edge, put away for their spawner's next
// send when it keeps them, destroyed otherwise. Each picks its own speed,
// place and look (Place) before its first frame and when it is sent again.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AmbientDrifter : public engine::Behaviour {
  MOONBROOM_COMPONENT(AmbientDrifter)
 public:
  // State: drift speed to the left, units per second.
  float Speed = 1;
  // Set by the spawner that keeps it: past the left edge it is put away for
  // the next spawn instead of destroyed.
  bool Recycled = false;

  void Start() override;
  void Update() override;
  // A kept one sent across again.
  virtual void Respawn() { PlaceOnce(); }
  // Whether Place may mirror it: its spawner then has both looks made ahead.
  virtual bool FacesEitherWay() const { return false; }

 protected:
  virtual void Place() = 0;
  void PlaceOnce();

 private:
  bool placed_ = false;
};

}  // namespace game
