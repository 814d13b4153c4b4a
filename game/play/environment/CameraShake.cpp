#include "game/play/environment/CameraShake.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "game/core/PlayerSettings.h"

namespace game {

void CameraShake::Awake() { rest_ = transform().position(); }

void CameraShake::Shake(float strength, float seconds) {
  auto* shake = engine::FindObjectOfType<CameraShake>();
  if (!shake || seconds <= 0 || PlayerSettings::ReducedMotion()) return;
  // A stronger shake takes over; a weaker one during a stronger one is lost in it.
  if (shake->left_ > 0 && strength < shake->strength_ * shake->left_ / shake->seconds_) return;
  shake->strength_ = strength;
  shake->seconds_ = seconds;
  shake->left_ = seconds;
}

void CameraShake::Update() {
  if (left_ <= 0) return;
  left_ -= engine::Time::unscaledDeltaTime();
  if (left_ <= 0) {
    transform().SetPosition(rest_);
    return;
  }
  const float reach = strength_ * left_ / seconds_;
  transform().SetPosition(rest_ + engine::Vec3{Jitter(reach), Jitter(reach), 0});
}

// Its own little generator: a shake must not change what the game's random
// numbers deal out next (a replayed run stays the same run).
float CameraShake::Jitter(float reach) {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return (static_cast<float>(seed_ % 20001) / 10000.0f - 1) * reach;
}

MOONBROOM_DESCRIBE(CameraShake, engine::Behaviour) { type.readOnly<bool>("shaking", &CameraShake::shaking); }

}  // namespace game
