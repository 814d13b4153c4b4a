#include "engine/ui/Graphic.h"

#include "engine/core/Describe.h"

namespace engine {

MOONBROOM_DESCRIBE(Graphic, Behaviour) {
  type.field("color", &Graphic::color);
  type.field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
