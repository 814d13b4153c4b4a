/*
 * Describes the fields that images and texts share.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Describe.h"

namespace engine {

MOONBROOM_DESCRIBE(Graphic, Behaviour) {
  MOONBROOM_FIELD(color);
  MOONBROOM_FIELD(raycastTarget);
}

}  // namespace engine
