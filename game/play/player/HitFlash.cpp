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
  }
  flash->left_ = kSeconds;
  flash->Light(1);
}

void HitFlash::Update() {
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
