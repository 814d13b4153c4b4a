// The puffs and sparks an enemy leaves where it dies, kept for reuse: each
// effect template is cloned the first time it is needed and shown again
// once its time is up, so a long wave of kills makes no new effects once the
// sky holds as many as it ever does at once. Only an effect made of nothing
// but its lifetime and particle emitters is kept, since those start again
// exactly as a fresh clone's do; any other is cloned afresh every time.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/play/waves/KeptClones.h"

namespace engine {
class World;
}

namespace game {

class DeathEffectPool {
 public:
  // An effect of template `name` at `position`, unturned, woken as a fresh
  // clone would be; nullptr when the name is empty.
  engine::GameObject* Take(engine::World& world, std::string_view name, engine::Vec3 position);
  // Destroys the effects not showing; those still showing end as unkept ones.
  void Release();

 private:
  static engine::GameObject* FreeEffect(const KeptClones::Kind& kind);
  engine::GameObject* Make(engine::World& world, KeptClones::Kind& kind);
  static void HandOut(engine::GameObject& effect, engine::Vec3 position);

  KeptClones effects_{"DeathEffectHold"};
};

}  // namespace game
