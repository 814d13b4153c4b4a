/*
 * Start settles the starting height, then leaves the climb and the fade to two tweens of equal
 * length, both in game time, so they stay in step.
 */
#include "game/play/enemies/FloatingLabel.h"

#include "engine/core/Describe.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"

namespace game {

void FloatingLabel::Start() {
  engine::Vec3 at = transform().position();
  // With ceiling 4 and rise 1, a label made at y 3.5 starts at 3 and ends its climb at 4.
  if (at.y + rise > ceiling) transform().SetPosition({at.x, ceiling - rise, at.z});
  // Without a duration no tween starts, though the lowered place is kept.
  if (seconds <= 0) return;
  engine::Tweens::MoveBy(gameObject(), {0, rise, 0}, seconds).SetEase(engine::Ease::OutQuad).SetRealTime(false);
  // It fades slowly at first and quickly at the end, so it reads while it climbs.
  engine::Tweens::Value(
      gameObject(), 1, 0, [this](float a) { SetAlpha(a); }, seconds)
      .SetEase(engine::Ease::InQuad)
      .SetRealTime(false);
}

void FloatingLabel::SetAlpha(float alpha) {
  for (auto* text : gameObject().GetComponentsInChildren<engine::WorldText>(true)) text->color.a = alpha;
  for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->color.a = alpha;
}

MOONBROOM_DESCRIBE(FloatingLabel, engine::Behaviour) {
  MOONBROOM_FIELD(rise);
  MOONBROOM_FIELD(seconds);
  MOONBROOM_FIELD(ceiling);
}

}  // namespace game
