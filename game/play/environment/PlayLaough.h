// Plays a given clip on the audio source of its own object; the scene setup
// binds it (a cackle on an animation beat, for instance).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class PlayLaough : public engine::Behaviour {
  MOONBROOM_COMPONENT(PlayLaough)
 public:
  void PlaySound(const std::string& clip);
};

}  // namespace game
