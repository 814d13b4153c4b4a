/*
 * Exposes RectMask to the type system with padding as its field.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Describe.h"

namespace engine {

MOONBROOM_DESCRIBE(RectMask, Behaviour) { MOONBROOM_FIELD(padding); }

}  // namespace engine
