// A small moving sample of a fire kind in the shop: its shots fly across a
// little window, left to right, fading in and out, and come round again.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FireSample : public engine::Behaviour {
  MOONBROOM_COMPONENT(FireSample)
 public:
  float Speed = 260;  // design px a second
  float Span = 220;   // the width the shots cross before they come round

  void Update() override;
};

}  // namespace game
