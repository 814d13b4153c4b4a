/*
 * Gives physics a true circle and the debug overlay a polygon, both with the radius scaled by
 * MaxAxisScale so that they agree.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/Describe.h"

namespace engine {

BodyShape CircleCollider2D::ShapeFor(const BodyPose& pose) const {
  BodyShape s;
  s.circle = true;
  s.center = pose.Shape(offset);
  // Radius 0.5 under a scale of (2, 3) becomes 1.5; a negative radius counts by its absolute
  // value.
  s.radius = std::fabs(radius) * pose.MaxAxisScale();
  return s;
}

std::vector<Vec2> CircleCollider2D::WorldOutline() const {
  constexpr int kSides = 16;
  const Affine2 m = transform().localToWorld();
  const Vec2 center = m.apply(offset);
  const float r = std::fabs(radius) * BodyPose::From(m).MaxAxisScale();
  std::vector<Vec2> out;
  out.reserve(kSides);
  for (int i = 0; i < kSides; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / kSides;
    out.push_back(center + Vec2{std::cos(a), std::sin(a)} * r);
  }
  return out;
}

MOONBROOM_DESCRIBE(CircleCollider2D, Collider2D) { MOONBROOM_FIELD(radius); }

}  // namespace engine
