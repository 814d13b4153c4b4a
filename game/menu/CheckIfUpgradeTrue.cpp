/*
 * Shows the linked panel once at start if the shared upgrade flag is set, otherwise changes
 * nothing.
 */
#include "game/menu/CheckIfUpgradeTrue.h"

#include "engine/core/Describe.h"
#include "game/menu/Constants.h"

namespace game {

void CheckIfUpgradeTrue::Start() {
  if (Constants::isUpgradePress && UpgradePanel) UpgradePanel->SetActive(true);
}

MOONBROOM_DESCRIBE(CheckIfUpgradeTrue, engine::Behaviour) { MOONBROOM_FIELD(UpgradePanel); }

}  // namespace game
