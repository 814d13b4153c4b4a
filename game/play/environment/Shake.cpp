#include "game/play/environment/Shake.h"

#include "engine/core/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace game {

void Shake::Start() {
  // Each cycle fades out to the base scale, so the yoyo never drifts.
  engine::Tweens::ShakeScale(gameObject(), 0.75f, ShakeStrength, 10, 90, true).SetLoops(-1, engine::LoopType::Yoyo);
}

MOONBROOM_DESCRIBE(Shake, engine::Behaviour) { MOONBROOM_FIELD(ShakeStrength); }

}  // namespace game
