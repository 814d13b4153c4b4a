// Where a UI element sits inside its parent's rectangle. Anchors, pivot and
// the anchored position follow the usual layout convention: (0, 0) is the
// parent's lower-left corner, (1, 1) its upper-right, y points up. The
// anchors pick a point (min = max) or a stretch of the parent; sizeDelta is
// added to the anchored span; anchoredPosition moves the pivot from the
// anchor point. The object's local scale scales the element about its pivot.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
  MOONBROOM_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{};
  Vec2 sizeDelta{100, 100};

  // Sets anchors to one point (a fixed-size element).
  void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
  // Fills the parent, inset by nothing.
  void Stretch();
};

}  // namespace engine
