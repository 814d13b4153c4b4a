#include "engine/physics/BodyShape.h"

#include <cmath>

namespace engine {
namespace {

// Well below a pixel (0.01 units): tween jitter in the last bits must not
// rebuild a fixture every step.
constexpr float kTolerance = 1e-5f;

bool Near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance; }

}  // namespace

bool BodyShape::SameAs(const BodyShape& o) const {
  if (circle != o.circle) return false;
  if (circle) return Near(center, o.center) && std::fabs(radius - o.radius) <= kTolerance;
  for (size_t i = 0; i < corners.size(); ++i)
    if (!Near(corners[i], o.corners[i])) return false;
  return true;
}

}  // namespace engine
