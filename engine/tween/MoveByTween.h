// A relative move: adds its eased share of the offset to the position, so
// several relative moves (and anything else moving the object) add up.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/TweenAction.h"

namespace engine {

class MoveByTween final : public TweenAction {
 public:
  static constexpr TweenActionKind kKind = TweenActionKind::MoveBy;

  void Setup(Vec3 offset) { offset_ = offset; }
  TweenActionKind kind() const override { return kKind; }
  bool Startup(GameObject& target) override;
  void Apply(GameObject& target, float fraction) override;

 private:
  Vec3 offset_{};
  Vec3 applied_{};  // the share of the offset already added
};

}  // namespace engine
