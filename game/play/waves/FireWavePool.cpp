/*
 * Hands out a boss's fire waves, reusing a free one where it can. Take looks for a free wave of
 * the named kind, has Make build one if there is none, and falls back to a plain clone if that
 * fails. New and reused waves alike are woken through PooledFireWave's HandOut, which also clears
 * the free mark that Take and Release go by.
 */
#include "game/play/waves/FireWavePool.h"

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "game/play/waves/LeaveAreaDestroyer.h"
#include "game/play/waves/PooledFireWave.h"

namespace game {
namespace {

bool EndsItself(const engine::GameObject& wave) {
  auto* destroyer = wave.GetComponent<LeaveAreaDestroyer>();
  return destroyer && destroyer->WhenEmpty;
}

// Only the wave's own children are put back when it is handed out again: a
// wave whose shots fly in groups below them would come back empty.
bool ShotsAreItsChildren(const engine::GameObject& wave) {
  for (const engine::Transform* shot : wave.transform().children())
    if (shot->childCount() != 0) return false;
  return true;
}

}  // namespace

engine::GameObject* FireWavePool::Take(engine::GameObject& keeper, std::string_view name, engine::Vec3 position) {
  if (name.empty()) return nullptr;
  KeptClones::Kind& kind = waves_.Named(name);
  if (!kind.kept) return engine::Instantiate(name, position);
  engine::GameObject* wave = nullptr;
  // The loop does not stop at the first match, so of several free waves the last in the list goes
  // out.
  for (const auto& kept : kind.objects)
    if (kept && kept->GetComponent<PooledFireWave>()->free()) wave = kept.get();
  if (!wave) wave = Make(keeper, kind);
  // If the template proved unfit, Make has also cleared kind.kept, so later calls take the plain
  // clone above.
  if (!wave) return engine::Instantiate(name, position);
  wave->GetComponent<PooledFireWave>()->HandOut(position);
  return wave;
}

void FireWavePool::Release() {
  waves_.Release([](const engine::GameObject& wave) { return wave.GetComponent<PooledFireWave>()->free(); });
}

engine::GameObject* FireWavePool::Make(engine::GameObject& keeper, KeptClones::Kind& kind) {
  engine::GameObject* wave = waves_.Make(keeper.world(), kind, [](const engine::GameObject& made) {
    return EndsItself(made) && ShotsAreItsChildren(made);
  });
  if (!wave) return nullptr;
  auto* pooled = wave->AddComponent<PooledFireWave>();
  pooled->Keeper = &keeper;
  // Must run before HandOut, while the shots still sit as the template placed them.
  pooled->Remember();
  return wave;
}

}  // namespace game
