#include "game/play/environment/Bird.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Random.h"
#include "game/play/environment/SkyDrift.h"
#include "game/play/environment/TileMovement.h"

namespace game {

using engine::Random;

// Its pictures get every raster of the size range when first drawn.
void Bird::Awake() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->scaleRange = {kSmallest, kLargest};
}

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
  float r = Random::Range(kSmallest, kLargest);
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
