// The puffs and sparks an enemy leaves where it dies, kept for reuse: each
// effect template is cloned the first time it is needed and shown again
// once its time is up, so a long wave of kills makes no new effects once the
// sky holds as many as it ever does at once. Only an effect made of nothing
// but its lifetime and particle emitters is kept, since those start again
// exactly as a fresh clone's do; any other is cloned afresh every time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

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
  struct Kind {
    std::string name;
    std::vector<engine::Ref<engine::GameObject>> effects;
    bool kept = true;
  };

  Kind& KindNamed(std::string_view name);
  engine::GameObject* FreeEffect(const Kind& kind) const;
  engine::GameObject* Make(engine::World& world, Kind& kind);
  static void HandOut(engine::GameObject& effect, engine::Vec3 position);

  std::vector<Kind> kinds_;
  // An inactive place to clone under, so a new effect is looked at before it wakes.
  engine::Ref<engine::GameObject> hold_;
};

}  // namespace game
