/*
 * Moves a projectile along its heading each frame and, past kLeaveX, gives it back to FirePooling,
 * or just deactivates it when there is no pool.
 */
#include "game/play/player/Fire.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/play/player/FirePooling.h"

namespace game {

void Fire::Update() {
  // Rotation 0 moves it by (step, 0) and 90 by (0, step); at Speed 15 a 0.02 s frame makes step
  // 0.3.
  float heading = transform().rotation() * engine::kDeg2Rad;
  float step = Speed * engine::Time::deltaTime();
  transform().Translate({std::cos(heading) * step, std::sin(heading) * step, 0});
  if (transform().position().x <= kLeaveX) return;
  if (FirePooling* pool = FirePooling::instance.get()) pool->DestroyFireToPooled(gameObject());
  else gameObject().SetActive(false);
}

MOONBROOM_DESCRIBE(Fire, engine::Behaviour) {
  MOONBROOM_FIELD(ThisFireDamageRate);
  MOONBROOM_FIELD(Speed);
}

}  // namespace game
