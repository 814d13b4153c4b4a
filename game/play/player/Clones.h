// Creating the play scene's effects, drops and projectiles from their
// templates. A template that cannot be built is a fault of the game's data:
// it is logged with its name and the play goes on without that clone.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class Clones {
 public:
  // The clone at world `position`, turned `rotation` degrees; nullptr when
  // the name is empty or the template cannot be built.
  static engine::GameObject* At(std::string_view templateName, engine::Vec3 position, float rotation = 0);
  // The clone where its template puts it.
  static engine::GameObject* Of(std::string_view templateName);
};

}  // namespace game
