// A struck body lights up white for a moment (game time). Under a steady
// stream of shots it lights up again only after a short rest, so a boss
// under fire still shows its own picture most of the time. Added to a body
// when the body is made (or on its first hit, for a body that did not ask),
// and kept, so a hit costs nothing.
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
  static constexpr float kSoftStrength = 0.3f;  // with reduced motion

  // Lights up every picture of `body` for kSeconds, unless it lit up less
  // than kSeconds + kRestSeconds ago.
  static void On(engine::GameObject& body);
  // Gives `body` its flash and finds its pictures now, so neither its first
  // wake nor its first hit makes anything.
  static void Prepare(engine::GameObject& body);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  bool flashing() const { return left_ > 0; }

 private:
  void Light(float amount);
  // The body's pictures.
  void Gather();

  std::vector<engine::Ref<engine::SpriteRenderer>> pictures_;
  std::vector<engine::Component*> found_;  // room for the look-up
  bool struck_ = false;
  float left_ = 0;
  float sinceLit_ = kSeconds + kRestSeconds;  // never lit: the first hit lights it
};

}  // namespace game
