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
  Kind& kind = KindNamed(name);
  if (!kind.kept) return engine::Instantiate(name, position);
  engine::GameObject* wave = nullptr;
  for (const auto& kept : kind.waves)
    if (kept && kept->GetComponent<PooledFireWave>()->free()) wave = kept.get();
  if (!wave) wave = Make(keeper, kind);
  if (!wave) return engine::Instantiate(name, position);
  wave->GetComponent<PooledFireWave>()->HandOut(position);
  return wave;
}

void FireWavePool::Release() {
  for (Kind& kind : kinds_)
    for (const auto& wave : kind.waves)
      if (wave && wave->GetComponent<PooledFireWave>()->free()) engine::Destroy(*wave);
  kinds_.clear();
  if (hold_) engine::Destroy(*hold_);
}

FireWavePool::Kind& FireWavePool::KindNamed(std::string_view name) {
  for (Kind& kind : kinds_)
    if (kind.name == name) return kind;
  kinds_.push_back({std::string(name), {}});
  return kinds_.back();
}

// A template that cannot be built stops the program with its LoadError, as a
// clone of it always did.
engine::GameObject* FireWavePool::Make(engine::GameObject& keeper, Kind& kind) {
  engine::World& world = keeper.world();
  if (!hold_) {
    hold_ = &world.CreateObject("FireWaveHold");
    hold_->SetActive(false);
  }
  engine::GameObject* wave = world.Instantiate(kind.name, hold_.get());
  if (!EndsItself(*wave) || !ShotsAreItsChildren(*wave)) {
    world.DestroyImmediate(*wave);  // never woken: nothing of it ran
    kind.kept = false;
    return nullptr;
  }
  wave->SetActive(false);
  wave->transform().SetParent(nullptr);
  auto* pooled = wave->AddComponent<PooledFireWave>();
  pooled->Keeper = &keeper;
  pooled->Remember();
  kind.waves.push_back(wave);
  return wave;
}

}  // namespace game
