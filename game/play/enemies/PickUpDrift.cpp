#include "game/play/enemies/PickUpDrift.h"

#include "engine/core/Describe.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace game {

void PickUpDrift::Start() {
  if (pulseSeconds <= 0) return;
  engine::Tweens::ScaleTo(gameObject(), transform().localScale() * pulseScale, pulseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetRealTime(false);
}

void PickUpDrift::Update() { transform().Translate({-driftSpeed * engine::Time::deltaTime(), 0, 0}); }

MOONBROOM_DESCRIBE(PickUpDrift, engine::Behaviour) {
  type.field("driftSpeed", &PickUpDrift::driftSpeed);
  type.field("pulseScale", &PickUpDrift::pulseScale);
  type.field("pulseSeconds", &PickUpDrift::pulseSeconds);
}

}  // namespace game
