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
  // The loop pauses while the player is away from the window, and goes on when they are back.
  bool pauseWhileAway = false;
  void Start() override;
  void OnFocusChanged(bool focused) override;

  // Loops `clip` on the sound manager's music source; a loop that is already
  // playing goes on undisturbed.
  static void Switch(const std::string& clip);

 private:
  bool pausedByAway_ = false;
};

}  // namespace game
