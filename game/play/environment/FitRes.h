// Fits the main camera to the design resolution: the whole 1920 × 1280 design
// at 100 px per unit is in view, whatever the window.
#pragma once

#include "engine/core/Component.h"

namespace game {

class FitRes : public engine::Behaviour {
  MOONBROOM_COMPONENT(FitRes)
 public:
  float gameWidth = 1920;
  float gameHeight = 1280;
  float pixelsPerUnit = 100;

  void Start() override;
  void CalculateSize();
};

}  // namespace game
