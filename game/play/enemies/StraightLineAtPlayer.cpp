/*
 * Awake takes the offset to the tagged object, turns to its angle, then switches its own object
 * off, whether or not a target was found.
 */
#include "game/play/enemies/StraightLineAtPlayer.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/services/Log.h"

namespace game {
namespace {

constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace

void StraightLineAtPlayer::Awake() {
  if (engine::GameObject* target = engine::FindWithTag(LookAtName)) {
    engine::Vec3 offset = target->transform().position() - transform().position();
    // atan2 keeps the quadrant: a target 3 left and 3 below gives -135 degrees, not 45.
    transform().SetRotation(std::atan2(offset.y, offset.x) * kRadiansToDegrees);
  } else {
    engine::Log::Warn("StraightLineAtPlayer: nothing tagged '" + LookAtName + "' to turn towards");
  }
  gameObject().SetActive(false);
}

MOONBROOM_DESCRIBE(StraightLineAtPlayer, engine::Behaviour) { MOONBROOM_FIELD(LookAtName); }

}  // namespace game
