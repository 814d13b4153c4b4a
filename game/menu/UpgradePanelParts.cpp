/*
 * Registers the panel's fields by expanding the shared part list, so a part added there is
 * described here too.
 */
#include "game/menu/UpgradePanelParts.h"

#include "engine/core/Describe.h"

namespace game {

#define MOONBROOM_DESCRIBE_UPGRADE_PART(Type, Name) MOONBROOM_FIELD(Name);

MOONBROOM_DESCRIBE(UpgradePanelParts, engine::Behaviour) {
  MOONBROOM_UPGRADE_PANEL_PARTS(MOONBROOM_DESCRIBE_UPGRADE_PART)
  type.asset("UnlockedSprite", &UpgradePanelParts::UnlockedSprite, "picture");
}

}  // namespace game
