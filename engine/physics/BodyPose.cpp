#include "engine/physics/BodyPose.h"

#include <cmath>

namespace engine {

BodyPose BodyPose::From(const Affine2& m) {
  BodyPose p;
  p.position = {m.tx, m.ty};
  // The body turns with the object's local x axis; a zero-scaled axis has no
  // direction, so the rotation then stays 0 and the shape collapses instead.
  const float xLength = std::sqrt(m.a * m.a + m.c * m.c);
  p.angle = xLength > 1e-9f ? std::atan2(m.c, m.a) : 0.0f;
  const float cs = std::cos(p.angle), sn = std::sin(p.angle);
  // Undo the rotation: R(-angle) * M.
  p.sxx = cs * m.a + sn * m.c;
  p.sxy = cs * m.b + sn * m.d;
  p.syy = -sn * m.b + cs * m.d;
  return p;
}

float BodyPose::MaxAxisScale() const {
  const float yLength = std::sqrt(sxy * sxy + syy * syy);
  return std::max(std::fabs(sxx), yLength);
}

}  // namespace engine
