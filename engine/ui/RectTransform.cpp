/*
 * Implements the full stretch and describes the layout fields.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Describe.h"

namespace engine {

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // The size is added to the anchored span, so zero means exactly the parent's size.
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

MOONBROOM_DESCRIBE(RectTransform, Component) {
  MOONBROOM_FIELD(anchorMin);
  MOONBROOM_FIELD(anchorMax);
  MOONBROOM_FIELD(pivot);
  MOONBROOM_FIELD(anchoredPosition);
  MOONBROOM_FIELD(sizeDelta);
}

}  // namespace engine
