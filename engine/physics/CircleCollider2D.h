// A circle collider: `radius` in the object's own units around `offset`; a
// non-uniform scale takes the larger axis, so the circle stays round.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
  MOONBROOM_COMPONENT(CircleCollider2D)
 public:
  float radius = 0.5f;

  BodyShape ShapeFor(const BodyPose& pose) const override;
  std::vector<Vec2> WorldOutline() const override;
};

}  // namespace engine
