#include "game/play/environment/Cloud.h"

#include "engine/core/Describe.h"
#include "engine/services/Random.h"

namespace game {

using engine::Random;

void Cloud::Awake() { baseScale_ = transform().localScale(); }

void Cloud::Respawn() {
  transform().SetLocalScale(baseScale_);
  PlaceOnce();
}

void Cloud::Place() {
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

MOONBROOM_DESCRIBE(Cloud, AmbientDrifter) { MOONBROOM_FIELD(isstartingcloud); }

}  // namespace game
