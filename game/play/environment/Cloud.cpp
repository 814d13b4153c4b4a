#include "game/play/environment/Cloud.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"
#include "game/play/environment/SkyDrift.h"
#include "game/play/environment/TileMovement.h"

namespace game {

using engine::Random;

void Cloud::Awake() { baseScale_ = transform().localScale(); }

void Cloud::Start() {
  if (!placed_) Place();
}

void Cloud::Respawn() {
  transform().SetLocalScale(baseScale_);
  Place();
}

void Cloud::Place() {
  placed_ = true;
  if (!isstartingcloud) {
    Speed = static_cast<float>(Random::RangeInt(1, 3));
    float x = static_cast<float>(Random::RangeInt(14, 17));
    float y = static_cast<float>(Random::RangeInt(3, 6));
    transform().SetPosition({x, y, 0});
  }
  // Half the clouds face the other way, so the same few pictures look like many.
  if (Random::Value() > 0.5f) {
    engine::Vec3 s = transform().localScale();
    transform().SetLocalScale({-s.x, s.y, s.z});
  }
}

void Cloud::Update() {
  SkyDrift::Left(transform(), Speed * engine::Time::deltaTime());
  if (transform().position().x >= TileMovement::kGoneX) return;
  if (Recycled) gameObject().SetActive(false);
  else engine::Destroy(gameObject());
}

MOONBROOM_DESCRIBE(Cloud, engine::Behaviour) {
  MOONBROOM_FIELD(isstartingcloud);
  MOONBROOM_FIELD(Speed);
}

}  // namespace game
