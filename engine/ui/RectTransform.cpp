#include "engine/ui/RectTransform.h"

#include "engine/core/Describe.h"

namespace engine {

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

MOONBROOM_DESCRIBE(RectTransform, Component) {
  type.field("anchorMin", &RectTransform::anchorMin);
  type.field("anchorMax", &RectTransform::anchorMax);
  type.field("pivot", &RectTransform::pivot);
  type.field("anchoredPosition", &RectTransform::anchoredPosition);
  type.field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
