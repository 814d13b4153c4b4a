/*
 * Switches between the play loop and the boss loop of one stage. Start must set stage_ and
 * current_ before it calls PlayStageLoop, because Stage() finds the number through them.
 */
#include "game/core/StageMusic.h"

#include "engine/core/Describe.h"
#include "game/core/GameManager.h"
#include "game/core/SceneMusic.h"
#include "game/core/StageRules.h"

namespace game {

void StageMusic::Start() {
  stage_ = GameManager::CurrentStage;
  current_ = this;
  PlayStageLoop();
}

int StageMusic::Stage() { return current_ ? current_->stage_ : GameManager::CurrentStage; }

void StageMusic::PlayStageLoop() {
  if (const StageRules::Stage* stage = StageRules::Get().stage(Stage())) SceneMusic::Switch(stage->music);
}

// An unknown stage leaves the music as it is here too.
void StageMusic::PlayBossLoop() {
  if (const StageRules::Stage* stage = StageRules::Get().stage(Stage())) SceneMusic::Switch(stage->bossMusic);
}

MOONBROOM_DESCRIBE(StageMusic, engine::Behaviour) {}

}  // namespace game
