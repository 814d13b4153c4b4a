#include "game/menu/FireSample.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FireSample::Update() {
  if (Span <= 0) return;
  float step = Speed * engine::Time::unscaledDeltaTime();
  for (engine::Transform* child : transform().children()) {
    auto* shot = child->gameObject().GetComponent<engine::RectTransform>();
    if (!shot) continue;
    // Positions run from -Span/2 to +Span/2 about the window's middle.
    float x = shot->anchoredPosition.x + step + Span / 2;
    shot->anchoredPosition.x = std::fmod(std::fmod(x, Span) + Span, Span) - Span / 2;
    // Shots fade in at the left and out at the right, so coming round does not jump.
    float edge = 0.5f - std::abs(shot->anchoredPosition.x) / Span;
    if (auto* image = child->gameObject().GetComponent<engine::Image>()) image->color.a = std::min(1.0f, edge * 4);
  }
}

MOONBROOM_DESCRIBE(FireSample, engine::Behaviour) {
  MOONBROOM_FIELD(Speed);
  MOONBROOM_FIELD(Span);
}

}  // namespace game
