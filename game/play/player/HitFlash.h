// A struck body lights up white for a moment (game time). Under a steady
// stream of shots it lights up again only after a short rest, so a boss
// under fire still shows its own picture most of the time. Added to a body
// on its first hit and kept, so later hits cost nothing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class HitFlash : public engine::Behaviour {
  MOONBROOM_COMPONENT(HitFlash)
 public:
  static constexpr float kSeconds = 0.05f;
  // Dark time after a flash before a hit may light the body again.
  static constexpr float kRestSeconds = 0.15f;
  static constexpr float kStrength = 0.75f;

  // Lights up every picture of `body` for kSeconds, unless it lit up less
  // than kSeconds + kRestSeconds ago.
  static void On(engine::GameObject& body);

  void Update() override;
  bool flashing() const { return left_ > 0; }

 private:
  void Light(float amount);

  std::vector<engine::Ref<engine::SpriteRenderer>> pictures_;
  float left_ = 0;
  float sinceLit_ = 0;
};

}  // namespace game
