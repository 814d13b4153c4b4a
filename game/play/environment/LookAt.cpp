/*
 * Finds the tagged object in Awake and sets the rotation from its position at that moment; later
 * movement of either object is not followed.
 */
#include "game/play/environment/LookAt.h"

#include <cmath>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/services/Log.h"

namespace game {

void LookAt::Awake() {
  engine::GameObject* target = engine::FindWithTag(LookAtName);
  if (!target) {
    engine::Log::Warn("LookAt: no active object tagged \"" + LookAtName + "\" for '" + gameObject().path() +
                      "' to face");
    return;
  }
  engine::Vec3 d = target->transform().position() - transform().position();
  // Converts radians to degrees: a target straight above gives 90.
  transform().SetEulerAngles({0, 0, std::atan2(d.y, d.x) * 57.29578f});
}

MOONBROOM_DESCRIBE(LookAt, engine::Behaviour) { MOONBROOM_FIELD(LookAtName); }

}  // namespace game
