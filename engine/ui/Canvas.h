// The root of a UI tree: its object stands for the whole 1920 x 1280 design
// space, which the viewport scales into the window. Canvases draw after the
// world, lower sortingOrder first (ties in scene order); inside one, objects
// draw in hierarchy order, so later siblings are on top.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Canvas : public Behaviour {
  MOONBROOM_COMPONENT(Canvas)
 public:
  int sortingOrder = 0;

  // A world with a canvas gets its UI system (drawing, finger routing).
  void Awake() override;
};

}  // namespace engine
