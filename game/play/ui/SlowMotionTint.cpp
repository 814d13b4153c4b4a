/*
 * Each update moves the image's alpha one step toward a target chosen from the time scale,
 * stopping exactly on it.
 */
#include "game/play/ui/SlowMotionTint.h"

#include <algorithm>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/PlayerSettings.h"

namespace game {

void SlowMotionTint::Update() {
  auto* image = GetComponent<engine::Image>();
  if (!image) return;
  const float scale = engine::Time::timeScale();
  // A frozen game (scale 0) is not slow motion, so the tint fades out then too.
  const bool slowed = scale > 0 && scale < 1 && !PlayerSettings::ReducedMotion();
  const float target = slowed ? TintAlpha : 0;
  // With 0.18 over 0.25 s, a 0.05 s frame steps 0.036; without a fade time, one step covers it
  // all.
  const float step = FadeSeconds > 0 ? TintAlpha * engine::Time::unscaledDeltaTime() / FadeSeconds : TintAlpha;
  float& a = image->color.a;
  a = a < target ? std::min(a + step, target) : std::max(a - step, target);
}

MOONBROOM_DESCRIBE(SlowMotionTint, engine::Behaviour) {
  MOONBROOM_FIELD(TintAlpha);
  MOONBROOM_FIELD(FadeSeconds);
}

}  // namespace game
