#include "game/play/enemies/EnemyFirePooling.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "game/play/enemies/FireEnemy.h"
#include "game/play/player/Clones.h"

namespace game {

void EnemyFirePooling::Awake() {
  instance = this;
  kinds_.clear();
  for (const std::string& name : ShotNames) {
    Kind& kind = KindNamed(name);
    for (int i = 0; i < ShotAmount; ++i) {
      engine::GameObject* shot = MakeShot(kind);
      if (!shot) break;
      shot->SetActive(false);
    }
  }
}

engine::GameObject* EnemyFirePooling::Shoot(std::string_view name, engine::Vec3 position) {
  EnemyFirePooling* pool = instance.get();
  if (!pool) return Clones::At(name, position);
  if (name.empty()) return nullptr;
  Kind& kind = pool->KindNamed(name);
  if (kind.bundle) return pool->bundles_.Take(pool->gameObject(), name, position);
  engine::GameObject* shot = pool->FreeShot(kind);
  if (!shot) return nullptr;
  shot->transform().SetPosition(position);
  shot->transform().SetRotation(0);
  shot->SetActive(true);
  return shot;
}

int EnemyFirePooling::PooledCount(std::string_view name) const {
  for (const Kind& kind : kinds_)
    if (kind.name == name) return static_cast<int>(kind.shots.size());
  return 0;
}

void EnemyFirePooling::OnDestroy() {
  bundles_.Release();
  if (hold_) engine::Destroy(*hold_);
}

EnemyFirePooling::Kind& EnemyFirePooling::KindNamed(std::string_view name) {
  for (Kind& kind : kinds_)
    if (kind.name == name) return kind;
  kinds_.push_back({std::string(name), {}, IsBundle(name)});
  return kinds_.back();
}

// A bundle's root does not fly: its shots do. The template is built once
// under an inactive holder to see, so nothing of it wakes or is drawn.
bool EnemyFirePooling::IsBundle(std::string_view name) {
  if (name.empty()) return false;
  engine::World& world = gameObject().world();
  if (!hold_) {
    hold_ = &world.CreateObject("EnemyShotHold");
    hold_->SetActive(false);
  }
  engine::GameObject* look = engine::Instantiate(world, name, hold_.get());
  if (!look) return false;
  bool bundle = !look->GetComponent<FireEnemy>() && look->GetComponentInChildren<FireEnemy>(true);
  world.DestroyImmediate(*look);
  return bundle;
}

engine::GameObject* EnemyFirePooling::FreeShot(Kind& kind) {
  for (const auto& shot : kind.shots)
    if (shot && !shot->activeSelf()) return shot.get();
  return MakeShot(kind);
}

// A shot that knows it is pooled goes back here instead of being destroyed;
// one without a flight of its own never comes back, so it is not kept.
engine::GameObject* EnemyFirePooling::MakeShot(Kind& kind) {
  engine::GameObject* shot = Clones::Of(kind.name);
  if (!shot) return nullptr;
  auto* flight = shot->GetComponent<FireEnemy>();
  if (!flight) return shot;
  flight->ReturnsToPool = true;
  kind.shots.push_back(shot);
  return shot;
}

MOONBROOM_DESCRIBE(EnemyFirePooling, engine::Behaviour) {
  MOONBROOM_FIELD(ShotNames);
  MOONBROOM_FIELD(ShotAmount);
  type.staticField("instance", &EnemyFirePooling::instance);
}

}  // namespace game
