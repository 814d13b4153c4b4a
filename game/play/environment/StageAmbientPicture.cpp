/*
 * Picks the pictures for one cloud or bird as it wakes: the stage in play selects an entry in
 * StageRules, and IsBird decides whether the flight frames or one random cloud picture are used.
 */
#include "game/play/environment/StageAmbientPicture.h"

#include "engine/core/Describe.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Random.h"
#include "game/core/StageRules.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {

void StageAmbientPicture::Awake() {
  const StageRules::Stage* stage = StageRules::Get().stage(PlayUIManager::StageInPlay());
  if (!stage) return;  // no such stage: the template's own picture stays
  auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!sprite) return;
  if (IsBird) {
    sprite->sprite = stage->birds.front();
    if (auto* flight = gameObject().GetComponent<engine::SpriteAnimation>()) flight->frames = stage->birds;
    return;
  }
  // With three clouds, last is 2 and the call becomes RangeInt(0, 3), for an index of 0, 1 or 2.
  const int last = static_cast<int>(stage->clouds.size()) - 1;
  sprite->sprite = stage->clouds[static_cast<size_t>(engine::Random::RangeInt(0, last + 1))];
}

MOONBROOM_DESCRIBE(StageAmbientPicture, engine::Behaviour) { MOONBROOM_FIELD(IsBird); }

}  // namespace game
