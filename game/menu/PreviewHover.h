// The preview witch floats gently on her broom in the shop, as if in flight.
#pragma once

#include "engine/core/Component.h"

namespace game {

class PreviewHover : public engine::Behaviour {
  MOONBROOM_COMPONENT(PreviewHover)
 public:
  float Height = 10;     // design px above and below her place
  float Seconds = 2.4f;  // one float up and down

  void Start() override;
  void Update() override;

 private:
  float restY_ = 0;
  float elapsed_ = 0;
};

}  // namespace game
