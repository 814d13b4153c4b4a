// The leftward drift shared by tiles, clouds and birds: along the object's own
// x axis (its rotation, not its scale, so a mirrored cloud still goes left).
#pragma once

#include "engine/core/Transform.h"

namespace game {

class SkyDrift {
 public:
  static void Left(engine::Transform& transform, float distance);
};

}  // namespace game
