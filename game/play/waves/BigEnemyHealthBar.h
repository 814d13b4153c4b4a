// Draws a boss's health slider in the world, above the boss: the slider on
// this object keeps the value, this bar shows it by the width of its fill.
// (The interface's own sliders live on the screen canvas and cannot follow a
// boss around the sky.)
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BigEnemyHealthBar : public engine::Behaviour {
  MOONBROOM_COMPONENT(BigEnemyHealthBar)
 public:
  // A sprite drawn from its left edge (pivot x 0) at the bar's left end.
  engine::Ref<engine::GameObject> Fill;
  // The fill's width and height in world units when health is full.
  float Width = 2;
  float Height = 0.18f;

  void LateUpdate() override;
};

}  // namespace game
