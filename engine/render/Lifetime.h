// Removes its object after `seconds` of game time, counted from its start;
// like any delayed call it keeps counting while the object is inactive. An
// object kept to be shown again is switched off instead.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Lifetime : public Behaviour {
  MOONBROOM_COMPONENT(Lifetime)
 public:
  float seconds = 1;
  bool switchOff = false;  // set in code: switch the object off instead of destroying it

  void Start() override;
  void Expire();
};

}  // namespace engine
