/*
 * Moves an object along a PathCurve: Startup builds the curve from the object's position, and
 * Apply turns the eased fraction into a distance, then a point and optionally a facing.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void PathTween::Setup(const std::vector<Vec3>& points, PathType type, PathMode mode, int resolution) {
  points_.assign(points.begin(), points.end());
  type_ = type;
  mode_ = mode;
  resolution_ = std::max(1, resolution);
  // Facing is switched off here, so SetLookAhead has to follow Setup.
  facing_ = false;
  lookAhead_ = kMinLookAhead;
}

void PathTween::SetLookAhead(float lookAhead) {
  facing_ = true;
  lookAhead_ = std::max(kMinLookAhead, lookAhead);
}

bool PathTween::Startup(GameObject& target) {
  // The path starts where the object is, unless it already stands on the first point.
  Vec3 here = target.transform().position();
  if (points_.empty() || Distance(points_.front(), here) > 1e-5f) points_.insert(points_.begin(), here);
  curve_.Build(points_, type_, resolution_);
  return true;
}

void PathTween::Apply(GameObject& target, float fraction) {
  // The lookup clamps the distance, so overshooting curves stop at the path's ends.
  float t = curve_.ParamAtDistance(fraction * curve_.length());
  Vec3 position = curve_.PointAt(t);
  Transform& transform = target.transform();
  transform.SetPosition(position);
  if (!facing_ || mode_ == PathMode::Ignore) return;
  float ahead = t + lookAhead_;
  // Past the end there is no point ahead, so the mover keeps facing along the last segment.
  Vec3 look = ahead > 1 ? position + curve_.EndDirection() : curve_.PointAt(ahead);
  PathFacing::Apply(transform, mode_, position, look);
}

}  // namespace engine
