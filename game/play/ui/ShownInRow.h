// Keeps a row of buttons looking finished whichever of them are shown: the
// shown ones are centred side by side, and the row moves down into the place
// of a button below it (the tail) while that one is hidden, so no hole is left.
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
  engine::Ref<engine::GameObject> Tail;              // none: the row keeps RowY
  float RowY = 0;                                    // anchored y with the tail shown
  float RowYWithoutTail = 0;                         // anchored y while it is hidden

  void LateUpdate() override;
};

}  // namespace game
