// The placement of one UI object, worked out from its canvas down: its
// rectangle in layout space (design pixels, y up, origin at the canvas's
// lower-left corner, before any scaling) and the map from layout space to
// canvas space that the scales of the object and its parents make.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class GameObject;
class RectTransform;

struct UiFrame {
  Vec2 min{};
  Vec2 size{};
  Affine2 toCanvas{};

  // The canvas object itself: the whole 1920 x 1280 design space.
  static UiFrame Root();
  // A child inside `parent`. Without a rect transform it fills the parent.
  static UiFrame Child(const UiFrame& parent, const RectTransform* rect, Vec3 localScale);
  // The frame of any object under a canvas (nullopt when it has none).
  static std::optional<UiFrame> Of(const GameObject& object);

  // Where it lands in design pixels (y down), scales applied.
  UiRect designRect() const;
};

}  // namespace engine
