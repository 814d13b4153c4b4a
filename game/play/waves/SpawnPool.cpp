#include "game/play/waves/SpawnPool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/enemies/Enemy.h"
#include "game/play/environment/StagePicture.h"
#include "game/play/player/Clones.h"
#include "game/play/player/HitFlash.h"
#include "game/play/waves/LeaveAreaDestroyer.h"
#include "game/play/waves/PooledSpawn.h"

namespace game {
namespace {

// Parts whose every change in flight is undone by waking them again.
bool RestartsAsNew(const engine::TypeInfo& type) {
  for (const engine::TypeInfo* known :
       {&engine::SpriteRenderer::StaticType(), &engine::SpriteAnimation::StaticType(),
        &engine::BoxCollider2D::StaticType(), &engine::Rigidbody2D::StaticType(), &StagePicture::StaticType(),
        &Enemy::StaticType(), &LeaveAreaDestroyer::StaticType()})
    if (&type == known) return true;
  return false;
}

// It must end itself (the remover) to come back, and be all of a piece.
bool Keepable(const engine::GameObject& enemy) {
  if (!enemy.GetComponent<Enemy>() || !enemy.GetComponent<LeaveAreaDestroyer>()) return false;
  if (enemy.transform().childCount() != 0) return false;
  for (const auto& component : enemy.components())
    if (!RestartsAsNew(component->type())) return false;
  return true;
}

}  // namespace

engine::GameObject* SpawnPool::Take(engine::GameObject& keeper, std::string_view name, engine::Vec3 position) {
  if (name.empty()) return nullptr;
  KeptClones::Kind& kind = enemies_.Named(name);
  if (!kind.kept) return Clones::At(name, position);
  engine::GameObject* enemy = FreeEnemy(kind);
  if (!enemy) enemy = Make(keeper, kind);
  if (!enemy) return Clones::At(name, position);
  enemy->GetComponent<PooledSpawn>()->HandOut(position);
  return enemy;
}

void SpawnPool::Stock(engine::GameObject& keeper, std::string_view name, Pace pace) {
  if (name.empty()) return;
  KeptClones::Kind& kind = enemies_.Named(name);
  if (kind.objects.empty() && !Make(keeper, kind)) return;
  if (!kind.kept || !kind.objects.front()) return;
  const int wanted = MostInFlight(*kind.objects.front(), pace);
  while (static_cast<int>(kind.objects.size()) < wanted && Make(keeper, kind)) {
  }
}

// Flying left at its speed from the farthest spawn point to where it is
// removed; one more for the frame in which a new one is sent as an old one leaves.
int SpawnPool::MostInFlight(const engine::GameObject& enemy, Pace pace) {
  const float speed = enemy.GetComponent<Enemy>()->speed;
  const float reach = pace.farthestX - enemy.GetComponent<LeaveAreaDestroyer>()->MinX;
  if (speed <= 0 || pace.everySeconds <= 0) return kMostStocked;
  const float flight = reach / speed;
  return std::min(kMostStocked, static_cast<int>(std::floor(flight / pace.everySeconds)) + 2);
}

void SpawnPool::Release() {
  enemies_.Release([](const engine::GameObject& enemy) { return !enemy.activeSelf(); });
}

engine::GameObject* SpawnPool::FreeEnemy(const KeptClones::Kind& kind) {
  for (const auto& enemy : kind.objects)
    if (enemy && !enemy->activeSelf() && !enemy->isPendingDestroy()) return enemy.get();
  return nullptr;
}

// Made ready now, not on its first flight: its look, its flash, its pictures' rasters.
engine::GameObject* SpawnPool::Make(engine::GameObject& keeper, KeptClones::Kind& kind) {
  engine::World& world = keeper.world();
  engine::GameObject* enemy = enemies_.Make(world, kind, Keepable);
  if (!enemy) return nullptr;
  if (auto* look = enemy->GetComponent<StagePicture>()) look->Dress();
  HitFlash::Prepare(*enemy);
  auto* kept = enemy->AddComponent<PooledSpawn>();
  kept->Keeper = &keeper;
  kept->Remember();
  engine::RenderSystem::Of(world).PreparePictures(*enemy);
  return enemy;
}

}  // namespace game
