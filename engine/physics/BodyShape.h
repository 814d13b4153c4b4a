// A collider's shape in its body's frame, ready to become a fixture: a
// convex quadrilateral (a box after scale) or a circle. Kept per collider so
// a fixture is rebuilt only when the shape really changed.
#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

struct BodyShape {
  bool circle = false;
  std::array<Vec2, 4> corners{};  // boxes
  Vec2 center;                    // circles
  float radius = 0;               // circles

  bool SameAs(const BodyShape& other) const;
};

}  // namespace engine
