// The pool of hit effects: a spark shown for a second where one of the
// witch's projectiles struck an enemy without killing it. All effects are
// made when the play scene starts and reused.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class HitsPooling : public engine::Behaviour {
  MOONBROOM_COMPONENT(HitsPooling)
 public:
  static constexpr float kShowSeconds = 1;

  int amount = 30;
  bool isPoolGrow = false;
  int maxGrowAmount = 10;
  std::vector<engine::Ref<engine::GameObject>> HitsPoolingList;
  engine::Ref<engine::GameObject> tempObject;
  // The play scene's effect pool; replaced when the scene loads again.
  static inline engine::Ref<HitsPooling> instance;

  void Awake() override;

  // Shows an effect half a unit to the right of the projectile that hit.
  void EnemyHitPToPooled(const engine::Transform& projectile);
  engine::GameObject* GetEnemyHitPToPooled();
  void DestroyEnemyHitPToPooled(engine::GameObject& effect);
};

}  // namespace game
