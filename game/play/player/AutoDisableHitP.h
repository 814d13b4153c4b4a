// On every hit effect: hands its object back to the pool when its second is over.
#pragma once

#include "engine/core/Component.h"

namespace game {

class AutoDisableHitP : public engine::Behaviour {
  MOONBROOM_COMPONENT(AutoDisableHitP)
 public:
  void AutoDisableHitPFun();
};

}  // namespace game
