#include "game/menu/PreviewHover.h"

#include <cmath>
#include <numbers>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

void PreviewHover::Start() {
  if (auto* rect = GetComponent<engine::RectTransform>()) restY_ = rect->anchoredPosition.y;
}

// Real time: the menu's own pace, whatever the time scale was left at.
void PreviewHover::Update() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (!rect || Seconds <= 0) return;
  elapsed_ = std::fmod(elapsed_ + engine::Time::unscaledDeltaTime(), Seconds);
  rect->anchoredPosition.y = restY_ + Height * std::sin(elapsed_ / Seconds * 2 * std::numbers::pi_v<float>);
}

MOONBROOM_DESCRIBE(PreviewHover, engine::Behaviour) {
  MOONBROOM_FIELD(Height);
  MOONBROOM_FIELD(Seconds);
}

}  // namespace game
