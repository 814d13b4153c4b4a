// Shakes the local scale around the scale it has at the tween's start and
// returns to exactly that scale.
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/ShakePattern.h"
#include "engine/tween/TweenAction.h"

namespace engine {

class ShakeTween final : public TweenAction {
 public:
  static constexpr TweenActionKind kKind = TweenActionKind::Shake;

  void Setup(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut);
  TweenActionKind kind() const override { return kKind; }
  bool Startup(GameObject& target) override;
  void Apply(GameObject& target, float fraction) override;

 private:
  ShakePattern pattern_;
  Vec3 base_{1, 1, 1};
};

}  // namespace engine
