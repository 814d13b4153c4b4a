// Anchors the game's memory: applies the application settings, survives scene
// loads as the one instance, writes the first-run default of every stored key,
// and holds the state shared between the two scenes of one run.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(GameManager)
 public:
  // The state shared by the scenes of one run; never stored.
  static inline engine::Ref<GameManager> instance;
  static inline int CurrentStage = 1;
  static inline int CurrentStageLevel = 1;
  static inline std::string PlaySceneWatchingRewardedAdFor;
  static inline bool IsResumedWithCoins = false;
  static inline bool IsResumedWithVideo = false;
  static inline bool IsMainRewardedAdShown = false;
  static inline bool CameFromPlayZone = false;

  static GameManager* Instance();
  // Back to the values a new run starts with (for tests).
  static void ResetSharedState();

  void Awake() override;

 private:
  static void WriteFirstRunDefaults();
};

}  // namespace game
