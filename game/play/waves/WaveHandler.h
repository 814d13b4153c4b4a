// Runs a level's waves in order: announces and starts each wave, decides when
// a wave is cleared, waits, starts the next, and after the last wave reports
// the level complete or, on levels 5 and 10, announces and creates the boss.
// It is the one receiver of the reports that an enemy is gone.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class WaveHandler : public engine::Behaviour {
  MOONBROOM_COMPONENT(WaveHandler)
 public:
  // The level's waves in play order; each is inactive in the layout and carries a WaveIns.
  std::vector<engine::Ref<engine::GameObject>> StageWaves;

  // Play state, not set by the layout (described for the driver and tests).
  int TotalWaves = 1;
  int CurrentWave = 0;              // one-based; 0 before the first wave starts
  int CurrentWaveTotalEnemies = 0;  // a running tally only; no decision reads it
  // Set once the end-of-level step has run, so a late report cannot complete
  // the level twice or bring a second boss.
  bool LevelEndDone = false;

  static inline engine::Ref<WaveHandler> instance;

  void Awake() override;
  void Start() override;
  void Update() override;

  // An enemy of the wave in play is gone (or the witch died touching one).
  void UpdateCurrentWaveStats();
  // Starts the next wave now; the level's flow starts each wave with it.
  void NewWaveFun();
  void WaveTextShown();
  void OffCompletedWave();

 private:
  engine::Routine PlayWaves();
  engine::GameObject* WaveInPlay() const;
  void CheckWave();
  void EndLevel();
  void CompleteLevel();
  void BringBoss(const std::string& label, const std::string& templateName);
  void ShowBanner(const std::string& text);

  bool checkHeld_ = false;    // a report that came while the game-over flow was open
  bool waveCleared_ = false;  // a report found the wave in play cleared
};

}  // namespace game
