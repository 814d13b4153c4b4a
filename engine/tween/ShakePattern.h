// The offsets a shake visits: random points alternating around the base,
// shrinking when it fades out, the last one the base itself, so a shake
// always ends exactly where it began.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class ShakePattern {
 public:
  // Draws new points from engine::Random, reusing the buffers.
  void Build(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);
  // The offset at progress `f` (0..1) of the whole shake, linear between points.
  Vec3 OffsetAt(float f) const;
  int pointCount() const { return static_cast<int>(offsets_.size()); }

 private:
  std::vector<Vec3> offsets_;  // the points, after the implicit start at zero
  std::vector<float> ends_;    // the progress at which each point is reached
};

}  // namespace engine
