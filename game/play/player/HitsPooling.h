// The pool of hit effects: a spark shown for a second where one of the
// witch's projectiles struck an enemy without killing it. All effects are
// made when the play scene starts and reused. It also keeps the effects
// enemies leave where they die.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/play/enemies/DeathEffectPool.h"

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
  void OnDestroy() override;

  // A death effect of template `name` at `position`: a kept one of the play
  // scene's pool when there is one, else a fresh clone. Nullptr for no name.
  static engine::GameObject* ShowDeathEffect(std::string_view name, engine::Vec3 position);

  // Shows an effect half a unit to the right of the projectile that hit.
  void EnemyHitPToPooled(const engine::Transform& projectile);
  engine::GameObject* GetEnemyHitPToPooled();
  void DestroyEnemyHitPToPooled(engine::GameObject& effect);

 private:
  DeathEffectPool deathEffects_;
};

}  // namespace game
