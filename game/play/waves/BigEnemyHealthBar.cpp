#include "game/play/waves/BigEnemyHealthBar.h"

#include "engine/core/Describe.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"

namespace game {

// A zero width draws nothing, so an empty bar shows only its groove.
void BigEnemyHealthBar::LateUpdate() {
  auto* slider = GetComponent<engine::Slider>();
  auto* sprite = Fill ? Fill->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!slider || !sprite) return;
  sprite->size = {Width * slider->normalizedValue(), Height};
}

MOONBROOM_DESCRIBE(BigEnemyHealthBar, engine::Behaviour) {
  MOONBROOM_FIELD(Fill);
  MOONBROOM_FIELD(Width);
  MOONBROOM_FIELD(Height);
}

}  // namespace game
