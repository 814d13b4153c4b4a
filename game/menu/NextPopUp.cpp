#include "game/menu/NextPopUp.h"

#include "engine/core/Describe.h"
#include "game/menu/Constants.h"

namespace game {

void NextPopUp::OnClickUpgrade() { Constants::isUpgradePress = true; }

// The control's own binding does the going on; the pop-up has nothing to add.
void NextPopUp::OnClickNext() {}

void NextPopUp::ClosePopUp(engine::GameObject* gobject) {
  if (gobject) gobject->SetActive(false);
}

MOONBROOM_DESCRIBE(NextPopUp, engine::Behaviour) {
  MOONBROOM_FIELD(PopUp);
  type.method("OnClickUpgrade", &NextPopUp::OnClickUpgrade);
  type.method("OnClickNext", &NextPopUp::OnClickNext);
  type.method("ClosePopUp", &NextPopUp::ClosePopUpBound);
}

}  // namespace game
