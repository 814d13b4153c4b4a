#include "game/play/environment/Bird.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/services/Random.h"
#include "engine/time/Time.h"
#include "game/play/environment/SkyDrift.h"
#include "game/play/environment/TileMovement.h"

namespace game {

using engine::Random;

void Bird::Start() {
  if (!placed_) Place();
}

void Bird::Place() {
  placed_ = true;
  Speed = static_cast<float>(Random::RangeInt(4, 6));
  if (!isstartingbird) {
    float x = static_cast<float>(Random::RangeInt(14, 17));
    float y = static_cast<float>(Random::RangeInt(1, 6));
    transform().SetPosition({x, y, 0});
  }
  // A smaller bird reads as a farther one.
  float r = Random::Range(0.2f, 0.4f);
  transform().SetLocalScale({r, r, transform().localScale().z});
}

void Bird::Update() {
  SkyDrift::Left(transform(), Speed * engine::Time::deltaTime());
  if (transform().position().x >= TileMovement::kGoneX) return;
  if (Recycled) gameObject().SetActive(false);
  else engine::Destroy(gameObject());
}

MOONBROOM_DESCRIBE(Bird, engine::Behaviour) {
  MOONBROOM_FIELD(isstartingbird);
  MOONBROOM_FIELD(Speed);
}

}  // namespace game
