/*
 * Moves by the change in share since the last call: offset 10 at fractions 0.3 and 0.5 adds 3,
 * then 2.
 */
#include "engine/tween/MoveByTween.h"

#include "engine/core/GameObject.h"

namespace engine {

bool MoveByTween::Startup(GameObject&) {
  applied_ = {};
  return true;
}

void MoveByTween::Apply(GameObject& target, float fraction) {
  Vec3 share = offset_ * fraction;
  Transform& t = target.transform();
  t.SetPosition(t.position() + (share - applied_));
  applied_ = share;
}

}  // namespace engine
