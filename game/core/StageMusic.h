// The play scene's music: the loops of the stage it plays, from the stages file.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class StageMusic : public engine::Behaviour {
  MOONBROOM_COMPONENT(StageMusic)
 public:
  void Start() override;

  // Back to the stage's play loop (a stage the game does not have keeps what plays).
  static void PlayStageLoop();
  static void PlayBossLoop();

 private:
  // The stage the loops are this scene's: the one it started with. Winning a
  // stage's last level moves the shared CurrentStage on at once, while the
  // last boss may still be going; the loop that comes back after it is still
  // this stage's. Without a scene's music, the shared stage.
  static int Stage();
  static inline engine::Ref<StageMusic> current_;
  int stage_ = 0;
};

}  // namespace game
