// A visible UI element (an image or a text): a colour, whether fingers can
// hit it, and how to draw itself into its rectangle. Fingers hit a raycast
// target whatever its colour, so a fully transparent panel still blocks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Renderer;

class Graphic : public Behaviour {
  MOONBROOM_COMPONENT(Graphic)
 public:
  Color color{};
  bool raycastTarget = true;

  // A button's pressed or disabled tint, multiplied into the colour when drawn
  // (the game's own colour stays as it set it).
  void SetStateTint(Color tint) { stateTint_ = tint; }
  Color drawColor() const { return color * stateTint_; }

  // `rect` is in design pixels; the renderer's viewport maps it to the window.
  virtual void Draw(Renderer& renderer, const UiRect& rect) = 0;

 private:
  Color stateTint_{};
};

}  // namespace engine
