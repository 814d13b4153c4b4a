// A pop-up's picture: one of its power-up pictures of what the player does
// not own yet, drawn at random when the pop-up first appears, and its number
// left in Constants.PType so the menu can open the shop tab that sells it.
// When the player owns everything, the pop-up hides itself.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ShowPowerUps : public engine::Behaviour {
  MOONBROOM_COMPONENT(ShowPowerUps)
 public:
  std::vector<engine::Ref<engine::GameObject>> PowerUps;

  void Start() override;
};

}  // namespace game
