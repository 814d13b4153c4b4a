#include "game/menu/PanelTransition.h"

#include "engine/core/Describe.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PanelTransition::Awake() {
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    restPosition_ = rect->anchoredPosition;
    hasRect_ = true;
  }
}

void PanelTransition::Place(float progress) {
  float s = StartScale + (1 - StartScale) * progress;
  transform().SetLocalScale({s, s, 1});
  if (!hasRect_) return;
  if (auto* rect = GetComponent<engine::RectTransform>())
    rect->anchoredPosition = {restPosition_.x, restPosition_.y - Rise * (1 - progress)};
}

// Far below the screen, texts included (a scale of zero would leave them
// drawn), until the tween's first step puts it in place.
void PanelTransition::HideDuringHold() {
  constexpr float kOutOfSight = 4000;  // design pixels, more than any screen's height
  if (auto* rect = hasRect_ ? GetComponent<engine::RectTransform>() : nullptr)
    rect->anchoredPosition = {restPosition_.x, restPosition_.y - kOutOfSight};
}

void PanelTransition::OnEnable() {
  engine::Tweens::Kill(gameObject());
  Place(0);
  if (HoldSeconds > 0) HideDuringHold();
  engine::Tweens::Value(
      gameObject(), 0, 1, [this](float p) { Place(p); }, Seconds)
      .SetEase(engine::Ease::OutCubic)
      .SetDelay(HoldSeconds)
      .SetRealTime();
}

void PanelTransition::OnDisable() {
  engine::Tweens::Kill(gameObject());
  Place(1);
}

MOONBROOM_DESCRIBE(PanelTransition, engine::Behaviour) {
  MOONBROOM_FIELD(Seconds);
  MOONBROOM_FIELD(Rise);
  MOONBROOM_FIELD(StartScale);
  MOONBROOM_FIELD(HoldSeconds);
}

}  // namespace game
