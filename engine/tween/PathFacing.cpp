/*
 * Converts a direction of travel into Euler angles for the chosen mode and sets them on a
 * transform. Apply filters out cases with no usable direction before AnglesFor does the
 * trigonometry.
 */
#include "engine/tween/PathFacing.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

float Normalised(float degrees) {
  // fmod leaves a value between -360 and 360, so one correction is enough: 270 becomes -90 and
  // -180 becomes 180.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}

}  // namespace

const std::vector<std::pair<std::string, PathMode>>& PathModeNames() {
  static const std::vector<std::pair<std::string, PathMode>> names = {
      {"Ignore", PathMode::Ignore},
      {"Full3D", PathMode::Full3D},
      {"TopDown2D", PathMode::TopDown2D},
      {"SideScroller2D", PathMode::SideScroller2D},
  };
  return names;
}

Vec3 PathFacing::AnglesFor(PathMode mode, Vec3 d) {
  switch (mode) {
    case PathMode::Ignore: return {};
    case PathMode::Full3D: {
      // Forward (+z) towards the look point, up kept up: pitch about x, yaw about y.
      float yaw = std::atan2(d.x, d.z) * kRad2Deg;
      float pitch = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
      return {pitch, yaw, 0};
    }
    case PathMode::TopDown2D: return {0, 0, Normalised(std::atan2(d.y, d.x) * kRad2Deg)};
    case PathMode::SideScroller2D: {
      float theta = std::atan2(d.y, d.x) * kRad2Deg;
      // The half turn about y mirrors the object, so the tilt is mirrored too: direction (-1, 1)
      // has theta 135 and gets z = 45.
      if (d.x < 0) return {0, 180, Normalised(180 - theta)};
      return {0, 0, Normalised(theta)};
    }
  }
  return {};
}

void PathFacing::Apply(Transform& transform, PathMode mode, Vec3 position, Vec3 lookPoint) {
  if (mode == PathMode::Ignore) return;
  Vec3 d = lookPoint - position;
  // Flattened before the length test, so travel purely along z leaves a 2D mover's rotation alone.
  if (mode != PathMode::Full3D) d.z = 0;
  if (d.length() < 1e-6f) return;
  transform.SetEulerAngles(AnglesFor(mode, d));
}

}  // namespace engine
