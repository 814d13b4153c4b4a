// The enemies' shots, kept like the witch's fire: the play scene makes a
// supply of each shot kind once and reuses them, so a wave that fires in a
// steady stream allocates nothing. A shot that goes back (switched off by
// whatever means) joins its kind's list of free shots, and the next shot of
// that kind is the last one that came back. A kind that runs out grows by one shot;
// a kind no enemy named before is added on its first shot. A kind whose
// root only carries shots below it (a fan or a spray) is kept whole, as a
// boss keeps its fire waves: it comes back once all its shots are done and
// is handed out again as its template made it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/play/waves/FireWavePool.h"

namespace game {

class FireEnemy;

class EnemyFirePooling : public engine::Behaviour {
  MOONBROOM_COMPONENT(EnemyFirePooling)
 public:
  // Shot kinds made when the play scene starts, and how many of each.
  std::vector<std::string> ShotNames{"SimpleFireEnemy"};
  int ShotAmount = 16;

  // The play scene's enemy shots; replaced when the scene loads again.
  static inline engine::Ref<EnemyFirePooling> instance;

  void Awake() override;
  void OnDestroy() override;

  // A shot of kind `name` at `position`, unturned: from the play scene's pool
  // when there is one, else a fresh clone. Nullptr when it cannot be made.
  static engine::GameObject* Shoot(std::string_view name, engine::Vec3 position);
  // Shots in the pool of kind `name`, flying or not.
  int PooledCount(std::string_view name) const;
  // A shot of this pool was switched off: it is free to be sent again.
  void Returned(FireEnemy& shot);

 private:
  struct Kind {
    std::string name;
    std::vector<engine::Ref<engine::GameObject>> shots;
    bool bundle = false;
    std::vector<engine::Ref<engine::GameObject>> free;  // switched off, most recent last
  };

  Kind& KindNamed(std::string_view name);
  bool IsBundle(std::string_view name);
  engine::GameObject* FreeShot(Kind& kind);
  engine::GameObject* MakeShot(Kind& kind);

  std::vector<Kind> kinds_;
  FireWavePool bundles_;
  // An inactive place to look at a new kind's template without waking it.
  engine::Ref<engine::GameObject> hold_;
};

}  // namespace game
