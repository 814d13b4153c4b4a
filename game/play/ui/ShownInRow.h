// Keeps a row of buttons looking finished whichever of them are shown: the
// shown ones are centred side by side at the row's height. The row never
// moves up or down: a button does not jump away from a finger about to tap it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class ShownInRow : public engine::Behaviour {
  MOONBROOM_COMPONENT(ShownInRow)
 public:
  std::vector<engine::Ref<engine::GameObject>> Row;  // left to right
  float Spacing = 345;                               // design pixels, centre to centre
  float RowY = 0;                                    // anchored y

  void LateUpdate() override;
};

}  // namespace game
