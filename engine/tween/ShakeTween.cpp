#include "engine/tween/ShakeTween.h"

#include "engine/core/GameObject.h"

namespace engine {

void ShakeTween::Setup(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  pattern_.Build(duration, strength, vibrato, randomness, fadeOut);
}

bool ShakeTween::Startup(GameObject& target) {
  base_ = target.transform().localScale();
  return true;
}

void ShakeTween::Apply(GameObject& target, float fraction) {
  // Each swing between two points is linear; the tween's ease spreads them in time.
  target.transform().SetLocalScale(base_ + pattern_.OffsetAt(fraction));
}

}  // namespace engine
