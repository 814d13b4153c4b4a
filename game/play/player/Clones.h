// Creating the play scene's effects, drops and projectiles from their
// templates. A template that cannot be built is a fault of the game's data:
// its LoadError stops the program (exit status 2) with the file, object path
// and field.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

class Clones {
 public:
  // The clone at world `position`, turned `rotation` degrees; nullptr when
  // the name is empty.
  static engine::GameObject* At(std::string_view templateName, engine::Vec3 position, float rotation = 0);
  // The clone where its template puts it.
  static engine::GameObject* Of(std::string_view templateName);
};

}  // namespace game
