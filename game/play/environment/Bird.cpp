/*
 * Deals a bird its random speed, place and size each time it is placed.
 */
#include "game/play/environment/Bird.h"

#include "engine/core/Describe.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Random.h"

namespace game {

using engine::Random;

// Its pictures get every raster of the size range when first drawn.
void Bird::Awake() {
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->scaleRange = {kSmallest, kLargest};
}

void Bird::Place() {
  // The upper bound is left out: the speed is 4 or 5.
  Speed = static_cast<float>(Random::RangeInt(4, 6));
  if (!isstartingbird) {
    float x = static_cast<float>(Random::RangeInt(14, 17));
    float y = static_cast<float>(Random::RangeInt(1, 6));
    transform().SetPosition({x, y, 0});
  }
  float r = Random::Range(kSmallest, kLargest);
  // Set outright, not multiplied, so repeated crossings never compound the size.
  transform().SetLocalScale({r, r, transform().localScale().z});
}

MOONBROOM_DESCRIBE(Bird, AmbientDrifter) { MOONBROOM_FIELD(isstartingbird); }

}  // namespace game
