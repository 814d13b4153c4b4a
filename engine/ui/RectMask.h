// Keeps what is drawn below its object inside the object's rectangle: a
// small window whose contents move (a sample of a shot crossing it) shows
// only the part inside. Nested masks clip to the intersection. Fingers on a
// part that is cut away do not reach it either.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class RectMask : public Behaviour {
  MOONBROOM_COMPONENT(RectMask)
 public:
  float padding = 0;  // design pixels kept clear inside the edge (a window's frame)
};

}  // namespace engine
