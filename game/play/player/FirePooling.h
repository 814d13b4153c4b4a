// The witch's continuous fire: while a finger rests on the play area a volley
// leaves every launch point of the current fire pattern each FireDelay
// seconds. Projectiles of the stored fire kind are made once, when the play
// scene starts, and reused. Lifting the finger slows the game to half speed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerController;

class FirePooling : public engine::Behaviour {
  MOONBROOM_COMPONENT(FirePooling)
 public:
  static constexpr int kMaxFirePattern = 7;

  float FireDelay = 0.1f;
  int FireAmount = 0;
  bool isPoolGrow = false;
  int maxGrowAmount = 0;
  std::vector<engine::Ref<engine::GameObject>> FireToPooledsList;
  engine::Ref<engine::GameObject> tempObject;
  // The play scene's fire; replaced when the scene loads again.
  static inline engine::Ref<FirePooling> instance;
  engine::Ref<PlayerController> pc;
  bool IsFiring = true;
  std::string firename;
  int CurrentTotalFiring = 2;

  void Awake() override;

  void StartFiring();
  void OnUp();
  void Firing();
  void ins(engine::Vec3 position, float rotation);
  engine::GameObject* GetFireToPooled();
  void DestroyFireToPooled(engine::GameObject& fire);
  void IncreaseFire();
  void FireCombo();

 private:
  void FillPool();
  PlayerController* Witch();
};

}  // namespace game
