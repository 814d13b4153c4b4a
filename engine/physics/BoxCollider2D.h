// A box collider: `size` in the object's own units around `offset`, turned,
// scaled and mirrored with the object.
#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
  MOONBROOM_COMPONENT(BoxCollider2D)
 public:
  Vec2 size{1, 1};

  BodyShape ShapeFor(const BodyPose& pose) const override;
  std::vector<Vec2> WorldOutline() const override;

 private:
  std::array<Vec2, 4> LocalCorners() const;
};

}  // namespace engine
