// Each scene names its music loop; the one music source of the sound manager
// (which survives scene loads and carries the music volume) switches to it.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class SceneMusic : public engine::Behaviour {
  MOONBROOM_COMPONENT(SceneMusic)
 public:
  std::string clip;  // an audio asset
  void Start() override;

  // Loops `clip` on the sound manager's music source; a loop that is already
  // playing goes on undisturbed.
  static void Switch(const std::string& clip);
};

}  // namespace game
