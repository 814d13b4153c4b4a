#include "game/menu/PopUpWhenShown.h"

#include "engine/core/Describe.h"

namespace game {

void PopUpWhenShown::Update() {
  if (done_ || !Target || !PopUp || !Target->activeInHierarchy()) return;
  done_ = true;  // once closed, the pop-up stays closed
  PopUp->SetActive(true);
}

MOONBROOM_DESCRIBE(PopUpWhenShown, engine::Behaviour) {
  MOONBROOM_FIELD(Target);
  MOONBROOM_FIELD(PopUp);
}

}  // namespace game
