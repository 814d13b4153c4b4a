// The play scene's music: the current stage's play loop, from the stages file.
#pragma once

#include "engine/core/Component.h"

namespace game {

class StageMusic : public engine::Behaviour {
  MOONBROOM_COMPONENT(StageMusic)
 public:
  void Start() override;

  // Back to the current stage's play loop (a stage the game does not have keeps what plays).
  static void PlayStageLoop();
  static void PlayBossLoop();
};

}  // namespace game
