// What a power-up pop-up tells the main menu, kept for the whole run of the
// program: whether the player asked to upgrade, and which picture was shown.
#pragma once

#include "engine/core/Component.h"

namespace game {

class Constants : public engine::Behaviour {
  MOONBROOM_COMPONENT(Constants)
 public:
  // Set by a pop-up's upgrade control; nothing sets it back during a run.
  static inline bool isUpgradePress = false;
  // The power-up picture ShowPowerUps showed last: 0 to 3 the wand's offers,
  // 4 to 7 the broom's, 8 to 11 the wardrobe's.
  static inline int PType = 0;
};

}  // namespace game
