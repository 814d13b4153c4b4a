// Opens the shop tab that sells the power-up a pop-up showed: half a second
// after the upgrade panel first appears, once the player has pressed a
// pop-up's "Upgrade", it reads Constants.PType.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menu/MainUIManager.h"

namespace game {

class CheckPType : public engine::Behaviour {
  MOONBROOM_COMPONENT(CheckPType)
 public:
  // The menu whose tab is switched; left empty, the scene's one menu.
  engine::Ref<MainUIManager> m;

  void Start() override;
  void StartThis();
};

}  // namespace game
