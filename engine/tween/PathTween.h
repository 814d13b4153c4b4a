// Moves an object along a path of world points at constant speed, optionally
// turning it to face where it is going.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/PathFacing.h"
#include "engine/tween/TweenAction.h"

namespace engine {

class PathTween final : public TweenAction {
 public:
  static constexpr TweenActionKind kKind = TweenActionKind::Path;
  static constexpr float kMinLookAhead = 0.0001f;

  void Setup(const std::vector<Vec3>& points, PathType type, PathMode mode, int resolution);
  // Turns the mover towards the point `lookAhead` further along the curve
  // parameter (0..1 over the path).
  void SetLookAhead(float lookAhead);
  TweenActionKind kind() const override { return kKind; }
  bool Startup(GameObject& target) override;
  void Apply(GameObject& target, float fraction) override;

 private:
  std::vector<Vec3> points_;
  PathCurve curve_;
  PathType type_ = PathType::Linear;
  PathMode mode_ = PathMode::Ignore;
  int resolution_ = 10;
  bool facing_ = false;
  float lookAhead_ = kMinLookAhead;
};

}  // namespace engine
