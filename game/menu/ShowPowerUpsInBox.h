// Two groups of pictures in a box, one picture of each shown at a time; both
// start again from their first picture whenever the box appears.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ShowPowerUpsInBox : public engine::Behaviour {
  MOONBROOM_COMPONENT(ShowPowerUpsInBox)
 public:
  using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
  ObjectList p01;
  ObjectList p02;

  void OnEnable() override;
  void PowerUp0(int index);
  void PowerUp1(int index);
};

}  // namespace game
