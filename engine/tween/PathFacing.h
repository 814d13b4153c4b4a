// Turns a path mover towards the point it looks at, by the path's mode.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Transform;

enum class PathMode {
  Ignore,          // no turning
  Full3D,          // look rotation towards the look point
  TopDown2D,       // about z only: +x faces the travel
  SideScroller2D,  // as top-down, but turned side-on when heading left, so never upside down
};

// The names scene files write ("SideScroller2D"), for a component's enumField.
const std::vector<std::pair<std::string, PathMode>>& PathModeNames();

class PathFacing {
 public:
  // Leaves the rotation alone when the look point is (nearly) the position.
  static void Apply(Transform& transform, PathMode mode, Vec3 position, Vec3 lookPoint);
  // The world euler angles for a direction of travel; z normalised to (-180, 180].
  static Vec3 AnglesFor(PathMode mode, Vec3 direction);
};

}  // namespace engine
