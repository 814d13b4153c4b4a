/*
 * Fetches the world's UiSystem when a canvas awakes, and describes its sorting order.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Describe.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Awake() { UiSystem::Of(gameObject().world()); }

MOONBROOM_DESCRIBE(Canvas, Behaviour) { MOONBROOM_FIELD(sortingOrder); }

}  // namespace engine
