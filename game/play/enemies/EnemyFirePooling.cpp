#include "game/play/enemies/EnemyFirePooling.h"

#include "engine/core/Describe.h"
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

EnemyFirePooling::Kind& EnemyFirePooling::KindNamed(std::string_view name) {
  for (Kind& kind : kinds_)
    if (kind.name == name) return kind;
  kinds_.push_back({std::string(name), {}});
  return kinds_.back();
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
