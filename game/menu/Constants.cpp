/*
 * Registers the two shared static fields with the engine under their names.
 */
#include "game/menu/Constants.h"

#include "engine/core/Describe.h"

namespace game {

MOONBROOM_DESCRIBE(Constants, engine::Behaviour) {
  type.staticField("isUpgradePress", &Constants::isUpgradePress);
  type.staticField("PType", &Constants::PType);
}

}  // namespace game
