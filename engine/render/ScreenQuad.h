// Where a rectangle of the world lands in the window: SDL draws rotated,
// axis-scaled and flipped rectangles, so an object's world matrix is split
// into a rotation, two sizes and a mirror.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/CameraView.h"
#include "engine/render/Viewport.h"

namespace engine {

struct ScreenQuad {
  float x = 0, y = 0, w = 0, h = 0;  // the unrotated rectangle, window pixels
  float degrees = 0;                 // clockwise on screen, about the centre
  bool mirrored = false;             // the world matrix flips the picture horizontally

  // A `size` (world units) rectangle with its `pivot` (0..1, y up) at the
  // origin of `world`.
  static ScreenQuad Of(const Affine2& world, Vec2 size, Vec2 pivot, const CameraView& view, const Viewport& viewport);
  // Whether any of it can be inside the viewport (its bounding circle).
  bool Touches(const PixelRect& rect) const;
  // The same rectangle, `width` x `height` about the same centre.
  ScreenQuad Resized(float width, float height) const;
};

}  // namespace engine
