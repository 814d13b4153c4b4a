// The spawner's enemies, kept for reuse: each kind is cloned when it is
// stocked or first needed and sent out again once it has died or flown off.
// A kind stocked for the spawner's pace holds as many as can fly at once, so
// a level makes no new enemies while it plays. Only an enemy made of parts that start again exactly
// as a fresh clone's do is kept (the plain flying enemy with its picture,
// animation, body and remover, and no children); any other is cloned afresh
// every time.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/play/waves/KeptClones.h"

namespace game {

class SpawnPool {
 public:
  // How the spawner sends its enemies, which bounds how many of one kind can
  // be in flight at once: one every `everySeconds`, from at most `farthestX`.
  struct Pace {
    float everySeconds = 1;
    float farthestX = 16;
  };
  // The most of one kind a stock holds, for an enemy that barely moves.
  static constexpr int kMostStocked = 20;

  // Makes enough enemies of template `name` for every one the spawner can
  // have in flight at once at `pace`.
  void Stock(engine::GameObject& keeper, std::string_view name, Pace pace);
  // An enemy of template `name` at `position`, woken as a fresh clone would
  // be; nullptr when the name is empty. `keeper` is the spawner it belongs to.
  engine::GameObject* Take(engine::GameObject& keeper, std::string_view name, engine::Vec3 position);
  // Destroys the enemies not in the sky; those still flying end as unkept ones.
  void Release();

 private:
  static engine::GameObject* FreeEnemy(const KeptClones::Kind& kind);
  static int MostInFlight(const engine::GameObject& enemy, Pace pace);
  engine::GameObject* Make(engine::GameObject& keeper, KeptClones::Kind& kind);

  KeptClones enemies_{"SpawnHold"};
};

}  // namespace game
