#include "game/play/player/HitFlash.h"

#include "engine/core/Describe.h"
#include "engine/time/Time.h"

namespace game {

void HitFlash::On(engine::GameObject& body) {
  auto* flash = body.GetComponent<HitFlash>();
  if (!flash) {
    flash = body.AddComponent<HitFlash>();
    for (auto* picture : body.GetComponentsInChildren<engine::SpriteRenderer>(true))
      flash->pictures_.push_back(picture);
  } else if (flash->sinceLit_ < kSeconds + kRestSeconds) {
    return;
  }
  flash->left_ = kSeconds;
  flash->sinceLit_ = 0;
  flash->Light(kStrength);
}

void HitFlash::Update() {
  sinceLit_ += engine::Time::deltaTime();
  if (left_ <= 0) return;
  left_ -= engine::Time::deltaTime();
  if (left_ <= 0) Light(0);
}

void HitFlash::Light(float amount) {
  for (const auto& picture : pictures_)
    if (picture) picture->flash = amount;
}

MOONBROOM_DESCRIBE(HitFlash, engine::Behaviour) { type.readOnly<bool>("flashing", &HitFlash::flashing); }

}  // namespace game
