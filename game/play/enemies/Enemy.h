// The simple enemy: flies left by itself, shakes when hit, dies after its
// last hit with only a death effect, and vanishes harmlessly when it touches
// the witch. It gives no coins and no report to the waves.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
class Collider2D;
}

namespace game {

class Enemy : public engine::Behaviour {
  MOONBROOM_COMPONENT(Enemy)
 public:
  int MyDamageToPlayerValue = 5;
  float speed = 5;
  int KillMeAfterThisFire = 2;
  std::string KillParticleName;
  engine::Ref<engine::Rigidbody2D> rb;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

  engine::Routine Shake();

  int hitsTaken() const { return CurrentFireHitted; }

 private:
  void TakeHit(engine::GameObject& projectile);
  void TouchWitch(engine::GameObject& witch);
  void ShowDeathEffect();

  int CurrentFireHitted = 0;
};

}  // namespace game
