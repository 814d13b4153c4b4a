// Brings a pop-up in once, the first time another element shows: the power-up
// card waits for the level-complete panel's home control, so it can only lead
// to the shop after the level's coins are banked.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class PopUpWhenShown : public engine::Behaviour {
  MOONBROOM_COMPONENT(PopUpWhenShown)
 public:
  engine::Ref<engine::GameObject> Target;  // the element whose showing brings the pop-up
  engine::Ref<engine::GameObject> PopUp;

  void Update() override;

 private:
  bool done_ = false;
};

}  // namespace game
