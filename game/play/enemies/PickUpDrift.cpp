/*
 * Moves a pick-up directly each frame and leaves its scale and its fade to tweens. Update drifts
 * it, holds its height in the band and polls the play interface; once the complete panel shows, a
 * single fade starts, and its completion destroys the object.
 */
#include "game/play/enemies/PickUpDrift.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {

void PickUpDrift::Start() {
  if (pulseSeconds <= 0) return;
  // With the defaults it swells to 1.15 times its starting scale in 0.4 s and shrinks back in
  // another 0.4 s.
  engine::Tweens::ScaleTo(gameObject(), transform().localScale() * pulseScale, pulseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetRealTime(false);
}

void PickUpDrift::Update() {
  transform().Translate({-driftSpeed * engine::Time::deltaTime(), 0, 0});
  engine::Vec3 at = transform().position();
  // minY must not exceed maxY: std::clamp is undefined for a reversed range.
  if (at.y < minY || at.y > maxY) transform().SetPosition({at.x, std::clamp(at.y, minY, maxY), at.z});
  if (!fading_ && LevelOver()) FadeOut();
}

// What is left to pick up when the level is won no longer counts for much:
// it fades away rather than drifting on under the complete panel.
bool PickUpDrift::LevelOver() {
  PlayUIManager* ui = PlayUIManager::instance.get();
  return ui && ui->CompletePanel && ui->CompletePanel->activeInHierarchy();
}

void PickUpDrift::FadeOut() {
  // Set first, so later frames of Update start no second fade.
  fading_ = true;
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  // The callbacks hold this reference and test it, as the object may be gone before the tween
  // ends.
  engine::Ref<engine::GameObject> self = &gameObject();
  engine::Tweens::Value(
      gameObject(), 1, 0,
      [self](float a) {
        if (!self) return;
        for (auto* sprite : self->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->color.a = a;
      },
      fadeSeconds)
      .SetRealTime(true)
      .OnComplete([self] {
        if (self) engine::Destroy(*self);
      });
}

MOONBROOM_DESCRIBE(PickUpDrift, engine::Behaviour) {
  MOONBROOM_FIELD(driftSpeed);
  MOONBROOM_FIELD(pulseScale);
  MOONBROOM_FIELD(pulseSeconds);
  MOONBROOM_FIELD(minY);
  MOONBROOM_FIELD(maxY);
  MOONBROOM_FIELD(fadeSeconds);
}

}  // namespace game
