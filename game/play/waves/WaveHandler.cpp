#include "game/play/waves/WaveHandler.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/services/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/StageRules.h"
#include "game/play/player/FirePooling.h"
#include "game/play/ui/BossWarning.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/waves/WaveIns.h"

namespace game {
namespace {

constexpr float kFirstWaveSeconds = 1;
constexpr float kBetweenWavesSeconds = 3;

}  // namespace

void WaveHandler::Awake() { instance = this; }

void WaveHandler::Start() {
  TotalWaves = static_cast<int>(StageWaves.size());
  if (TotalWaves == 0) engine::Log::Error("WaveHandler on '" + gameObject().path() + "' has no waves in StageWaves");
  StartCoroutine(PlayWaves(), "PlayWaves");
}

// The level from its first wave to its end: a wave starts, a report finds it
// cleared, the next starts three seconds later, and the last one's clear ends
// the level.
engine::Routine WaveHandler::PlayWaves() {
  co_await engine::WaitForSeconds{kFirstWaveSeconds};
  NewWaveFun();
  while (true) {
    co_await engine::WaitUntil{[this] { return waveCleared_; }};
    if (CurrentWave >= TotalWaves) break;
    co_await engine::WaitForSeconds{kBetweenWavesSeconds};
    NewWaveFun();
  }
  EndLevel();
}

engine::GameObject* WaveHandler::WaveInPlay() const {
  int index = CurrentWave - 1;
  if (index < 0 || index >= static_cast<int>(StageWaves.size())) return nullptr;
  return StageWaves[index].get();
}

void WaveHandler::NewWaveFun() {
  if (CurrentWave >= TotalWaves) return;  // a stray call after the last wave starts nothing
  ++CurrentWave;
  waveCleared_ = false;
  ShowBanner("Wave " + std::to_string(CurrentWave) + "/" + std::to_string(TotalWaves));
  engine::GameObject* wave = WaveInPlay();
  if (!wave) {
    engine::Log::Error("WaveHandler: wave " + std::to_string(CurrentWave) + " of StageWaves is missing");
    return;
  }
  wave->SetActive(true);  // creates its WaveIns, which counts and releases the enemies
  auto* ins = wave->GetComponent<WaveIns>();
  if (!ins) {
    engine::Log::Error("WaveHandler: wave '" + wave->path() + "' has no WaveIns");
    return;
  }
  CurrentWaveTotalEnemies = ins->TotalEnemies;
}

// Types the banner out over a second; its removal is scheduled once it is complete.
void WaveHandler::ShowBanner(const std::string& text) {
  PlayUIManager* ui = PlayUIManager::instance.get();
  engine::Text* label = ui ? ui->WaveStatsText.get() : nullptr;
  if (!label) {
    engine::Log::Warn("WaveHandler: no wave text to show \"" + text + "\" in");
    return;
  }
  engine::GameObject& go = label->gameObject();
  // A new text replaces the one still up: the old one's hide and typing end
  // here, so neither cuts the new text short nor types over it.
  ui->CancelInvoke("WaveTextFun");
  engine::Tweens::Kill(go);
  label->SetText("");
  go.SetActive(true);
  engine::Ref<engine::Text> ref = label;
  engine::Tweens::Text(
      go, [ref] { return ref ? ref->text() : std::string(); },
      [ref](const std::string& s) {
        if (ref) ref->SetText(s);
      },
      text, 1)
      .SetEase(engine::Ease::Linear)
      .OnComplete(*this, "WaveTextShown");
}

void WaveHandler::WaveTextShown() {
  if (PlayUIManager* ui = PlayUIManager::instance.get()) ui->Invoke("WaveTextFun", 1);
}

void WaveHandler::OffCompletedWave() {
  if (engine::GameObject* wave = WaveInPlay()) wave->SetActive(false);
}

void WaveHandler::UpdateCurrentWaveStats() {
  --CurrentWaveTotalEnemies;
  // While the witch is down the check waits: a resume runs it, a lost run never does.
  PlayUIManager* ui = PlayUIManager::instance.get();
  if (ui && ui->gameOverOpen()) {
    checkHeld_ = true;
    return;
  }
  CheckWave();
}

void WaveHandler::Update() {
  if (!checkHeld_) return;
  PlayUIManager* ui = PlayUIManager::instance.get();
  if (ui && ui->gameOverOpen()) return;
  checkHeld_ = false;
  CheckWave();
}

void WaveHandler::CheckWave() {
  // Before the first wave there is nothing to clear; the first wave is already on its way.
  if (CurrentWave == 0) return;
  // Only active enemies hold the wave open: unreleased ones of a one-by-one
  // wave do not, and are dropped with it.
  if (engine::FindWithTag("Enemy")) return;
  OffCompletedWave();
  waveCleared_ = true;  // the level's flow goes on from here
}

void WaveHandler::EndLevel() {
  if (LevelEndDone) return;
  LevelEndDone = true;
  const int stage = GameManager::CurrentStage;
  const int level = GameManager::CurrentStageLevel;
  // The stages file says which levels end with a boss instead of a plain completion.
  const StageRules::Boss* boss = StageRules::Get().bossAt(stage, level);
  if (!boss) {
    CompleteLevel();
    return;
  }
  BringBoss("Stage " + std::to_string(stage) + " " + boss->kind + " Enemy",
            "Stage" + std::to_string(stage) + boss->kind + "Enemy");
}

void WaveHandler::CompleteLevel() {
  if (FirePooling* fire = FirePooling::instance.get()) fire->CancelInvoke("Firing");
  if (PlayUIManager* ui = PlayUIManager::instance.get()) ui->OnStageLevelComplete();
}

// From here the boss ends the level itself; the witch keeps firing.
void WaveHandler::BringBoss(const std::string& label, const std::string& templateName) {
  ShowBanner(label);
  BossWarning::Raise();                              // made off the right edge, it is a second from view
  engine::Instantiate(templateName, {13, 0, 0}, 0);  // a broken boss template stops the game (exit 2)
}

MOONBROOM_DESCRIBE(WaveHandler, engine::Behaviour) {
  MOONBROOM_FIELD(StageWaves);
  MOONBROOM_FIELD(TotalWaves);
  MOONBROOM_FIELD(CurrentWave);
  MOONBROOM_FIELD(CurrentWaveTotalEnemies);
  MOONBROOM_FIELD(LevelEndDone);
  type.staticField("instance", &WaveHandler::instance);
  type.method("UpdateCurrentWaveStats", &WaveHandler::UpdateCurrentWaveStats);
  type.method("NewWaveFun", &WaveHandler::NewWaveFun);
  type.method("WaveTextShown", &WaveHandler::WaveTextShown);
  type.method("OffCompletedWave", &WaveHandler::OffCompletedWave);
}

}  // namespace game
