// An enemy projectile: flies along its own left and ends the witch's run when
// it touches her. It passes through everything else and leaves play past the
// left edge: back to the enemy shot pool, switched off when its bundle is
// kept, or destroyed when it was not pooled.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
}

namespace game {

class FireEnemy : public engine::Behaviour {
  MOONBROOM_COMPONENT(FireEnemy)
 public:
  // Past this x a projectile has left the screen for good.
  static constexpr float kLeaveX = -14;

  float speed = 3;
  // Set by the enemy shot pool: leaving play hands the shot back instead of destroying it.
  bool ReturnsToPool = false;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // Out of play: back to the pool, or destroyed when it was not pooled.
  void Leave();
};

}  // namespace game
