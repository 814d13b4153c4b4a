// An object's world transform split the way a physics body needs it: the
// body takes the position and the rotation, the shape takes what is left
// (scale, mirroring and any shear from scaled parents).
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct BodyPose {
  Vec2 position;
  float angle = 0;  // radians
  // The rest of the world matrix after the rotation: [sxx sxy; 0 syy].
  float sxx = 1, sxy = 0, syy = 1;

  static BodyPose From(const Affine2& localToWorld);
  // A point of the object's own space in the body's frame.
  Vec2 Shape(Vec2 local) const { return {sxx * local.x + sxy * local.y, syy * local.y}; }
  // How much a local length grows at most: circles take the larger axis.
  float MaxAxisScale() const;
};

}  // namespace engine
