// Opens its upgrade panel when the menu starts after a pop-up's "Upgrade".
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class CheckIfUpgradeTrue : public engine::Behaviour {
  MOONBROOM_COMPONENT(CheckIfUpgradeTrue)
 public:
  engine::Ref<engine::GameObject> UpgradePanel;

  void Start() override;
};

}  // namespace game
