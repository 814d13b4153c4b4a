#include "game/play/player/HitFlash.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "game/core/PlayerSettings.h"

namespace game {

void HitFlash::Prepare(engine::GameObject& body) {
  auto* flash = body.GetComponent<HitFlash>();
  if (!flash) flash = body.AddComponent<HitFlash>();
  flash->Gather();  // its lists take their room now
}

void HitFlash::On(engine::GameObject& body) {
  auto* flash = body.GetComponent<HitFlash>();
  if (!flash) flash = body.AddComponent<HitFlash>();
  if (!flash->struck_) {
    flash->struck_ = true;
    flash->Gather();
  }
  if (flash->sinceLit_ < kSeconds + kRestSeconds) return;
  flash->left_ = kSeconds;
  flash->sinceLit_ = 0;
  flash->Light(PlayerSettings::ReducedMotion() ? kSoftStrength : kStrength);
}

void HitFlash::Start() { Gather(); }

// Looked up again on the first hit, for a picture added since the body was
// made; the lists keep their room, so this makes nothing when none was.
void HitFlash::Gather() {
  found_.clear();
  gameObject().GetComponentsInChildren(engine::SpriteRenderer::StaticType(), found_, true);
  pictures_.clear();
  for (engine::Component* picture : found_) pictures_.push_back(static_cast<engine::SpriteRenderer*>(picture));
}

// Switched off mid-flash (a kept enemy that died lit): it comes back in its
// own colours, ready to light on its first hit.
void HitFlash::OnDisable() {
  if (left_ > 0) Light(0);
  left_ = 0;
  sinceLit_ = kSeconds + kRestSeconds;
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
