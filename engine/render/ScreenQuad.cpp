/*
 * Splits a world matrix into the centre, size, turn and mirror of a window rectangle, which can
 * then be tested against a pixel area or resized about its centre.
 */
#include "engine/render/ScreenQuad.h"

#include <cmath>

namespace engine {

ScreenQuad ScreenQuad::Of(const Affine2& m, Vec2 size, Vec2 pivot, const CameraView& view, const Viewport& vp) {
  // m = R(theta) * S(sx, sy), with a negative sx when the matrix mirrors.
  float sx = std::sqrt(m.a * m.a + m.c * m.c);
  float det = m.determinant();
  ScreenQuad q;
  q.mirrored = det < 0;
  // Negating both terms takes the mirror out of the angle: a = -1, c = 0 with a negative
  // determinant gives 0 degrees, not 180.
  float theta = q.mirrored ? std::atan2(-m.c, -m.a) : std::atan2(m.c, m.a);
  // A collapsed x axis gives zero height instead of a division by zero.
  float sy = sx > 1e-9f ? std::fabs(det) / sx : 0.0f;
  Vec2 localCentre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  Vec2 centre = vp.DesignToWindow(view.WorldToDesign(m.apply(localCentre)));
  q.w = sx * std::fabs(size.x) * view.pixelsPerUnitX() * vp.scale();
  q.h = sy * std::fabs(size.y) * view.pixelsPerUnitY() * vp.scale();
  q.x = centre.x - q.w / 2;
  q.y = centre.y - q.h / 2;
  // World angles turn anticlockwise with y up; on screen y points down.
  q.degrees = -theta * kRad2Deg;
  return q;
}

bool ScreenQuad::Touches(const PixelRect& r) const {
  // Half the diagonal covers every rotation: 30 x 40 gives 25.
  float radius = 0.5f * std::sqrt(w * w + h * h);
  float cx = x + w / 2, cy = y + h / 2;
  return cx + radius >= static_cast<float>(r.x) && cy + radius >= static_cast<float>(r.y) &&
         cx - radius <= static_cast<float>(r.x + r.w) && cy - radius <= static_cast<float>(r.y + r.h);
}

ScreenQuad ScreenQuad::Resized(float width, float height) const {
  ScreenQuad q = *this;
  // Widening 10 to 14 moves x by -2.
  q.x = x + (w - width) / 2;
  q.y = y + (h - height) / 2;
  q.w = width;
  q.h = height;
  return q;
}

}  // namespace engine
