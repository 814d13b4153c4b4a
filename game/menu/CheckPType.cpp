#include "game/menu/CheckPType.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "game/menu/Constants.h"

namespace game {

void CheckPType::Start() { Invoke("StartThis", 0.5f); }

// Four pictures a tab: 0-3 the wand's, 4-7 the broom's, 8-11 the wardrobe's.
// Only a player who asked for the shop from a pop-up is taken to a tab: half a
// second after any other opening the panel would snatch away the tab just tapped.
void CheckPType::StartThis() {
  if (!Constants::isUpgradePress) return;
  if (!m) m = engine::FindObjectOfType<MainUIManager>();
  MainUIManager* menu = m.get();
  int p = Constants::PType;
  if (!menu || p < 0 || p > 11) return;
  if (p <= 3) menu->OnMagicWandClick();
  else if (p <= 7) menu->OnMagicBroomClick();
  else menu->OnFeatureClick();
}

MOONBROOM_DESCRIBE(CheckPType, engine::Behaviour) {
  MOONBROOM_FIELD(m);
  type.method("StartThis", &CheckPType::StartThis);
}

}  // namespace game
