// The witch's fall, seen before the game-over panel: a copy of her pictures
// as she wore them spins, drops and fades in real time (the play is frozen
// by then), over the burst of her death effect.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class WitchTumble : public engine::Behaviour {
  MOONBROOM_COMPONENT(WitchTumble)
 public:
  static constexpr float kSeconds = 0.8f;

  // The tumbling copy of `witch` where she stands.
  static engine::GameObject* Of(const engine::GameObject& witch);

  void Update() override;

 private:
  float age_ = 0;
  float fallSpeed_ = 2;  // units a second, upwards at first
};

}  // namespace game
