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

void PanelTransition::OnEnable() {
  engine::Tweens::Kill(gameObject());
  Place(0);
  engine::Tweens::Value(
      gameObject(), 0, 1, [this](float p) { Place(p); }, Seconds)
      .SetEase(engine::Ease::OutCubic)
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
}

}  // namespace game
