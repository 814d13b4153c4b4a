/*
 * Shows a blinking sign for a set span of game time. Raise finds the scene's warning through the
 * static instance and fills its countdown, and Update drains it and derives the blink from the
 * time already shown.
 */
#include "game/play/ui/BossWarning.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"

namespace game {

void BossWarning::Awake() {
  instance = this;
  if (Sign) Sign->SetActive(false);
}

void BossWarning::Raise() {
  BossWarning* warning = instance.get();
  if (!warning) return;
  // Raising again during a warning restarts the full count.
  warning->left_ = warning->Seconds;
  if (warning->Sign) warning->Sign->SetActive(true);
}

// Game time: a pause or the game over holds the warning where it is.
void BossWarning::Update() {
  if (left_ <= 0 || !Sign) return;
  left_ -= engine::Time::deltaTime();
  if (left_ <= 0) {
    Sign->SetActive(false);
    return;
  }
  const float shown = Seconds - left_;
  // Even spans are on: at 0.6 s, 0.6 / 0.25 floors to 2, so the sign shows. A BlinkSeconds of 0
  // keeps it lit and avoids the division.
  const bool on = BlinkSeconds <= 0 || static_cast<int>(std::floor(shown / BlinkSeconds)) % 2 == 0;
  Sign->SetActive(on);
}

MOONBROOM_DESCRIBE(BossWarning, engine::Behaviour) {
  MOONBROOM_FIELD(Sign);
  MOONBROOM_FIELD(Seconds);
  MOONBROOM_FIELD(BlinkSeconds);
  type.staticField("instance", &BossWarning::instance);
  type.readOnly<bool>("raised", &BossWarning::raised);
}

}  // namespace game
