/*
 * Builds the physics shape and the debug outline from the same four local corners, one through the
 * body's pose, the other through the full world matrix.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Describe.h"

namespace engine {

std::array<Vec2, 4> BoxCollider2D::LocalCorners() const {
  // A negative size counts by its absolute value: (-2, 1) gives half extents 1 and 0.5.
  const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
  return {offset + Vec2{-hx, -hy}, offset + Vec2{hx, -hy}, offset + Vec2{hx, hy}, offset + Vec2{-hx, hy}};
}

BodyShape BoxCollider2D::ShapeFor(const BodyPose& pose) const {
  BodyShape s;
  const auto local = LocalCorners();
  for (size_t i = 0; i < local.size(); ++i) s.corners[i] = pose.Shape(local[i]);
  return s;
}

std::vector<Vec2> BoxCollider2D::WorldOutline() const {
  const Affine2 m = transform().localToWorld();
  std::vector<Vec2> out;
  for (Vec2 p : LocalCorners()) out.push_back(m.apply(p));
  return out;
}

MOONBROOM_DESCRIBE(BoxCollider2D, Collider2D) { MOONBROOM_FIELD(size); }

}  // namespace engine
