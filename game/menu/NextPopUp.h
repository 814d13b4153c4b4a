// The controls of a power-up pop-up: "Upgrade" remembers for the menu that
// the player wants the shop, "Next" goes on without it, and a close control
// hides the pop-up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class NextPopUp : public engine::Behaviour {
  MOONBROOM_COMPONENT(NextPopUp)
 public:
  // What the bound close control hides (controls pass no objects).
  engine::Ref<engine::GameObject> PopUp;

  void OnClickUpgrade();
  void OnClickNext();
  void ClosePopUp(engine::GameObject* gobject);
  void ClosePopUpBound() { ClosePopUp(PopUp.get()); }
};

}  // namespace game
