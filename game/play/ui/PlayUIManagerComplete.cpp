// The level-complete half of the play interface: the count of the level's
// coins into the balance, the unlocking of what comes next, and the offer to
// double the level's coins for a video.
#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/StageRules.h"
#include "game/core/StoredKeys.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {
namespace {

using engine::Prefs;
using engine::Tweens;

void Show(const PlayUIManager::ObjectRef& panel, bool shown = true) {
  if (panel) panel->SetActive(shown);
}

void Celebrate() {
  try {
    engine::Instantiate("FireWorks");  // where the template itself stands
  } catch (const engine::LoadError& e) {
    engine::Log::Error(std::string("The fireworks cannot be built: ") + e.what());
  }
}

}  // namespace

void PlayUIManager::OnStageLevelComplete() {
  engine::Time::setTimeScale(1);  // a level won in slow motion ends at full speed
  Show(PlayPanel, false);
  AdsManager* ads = AdsManager::Instance();
  ads->ShowSmartBannerAtBottom();
  ads->ShowNetworkBAd();
  Show(CompletePanel);
  Tweens::SetDefaultRealTime(true);
  CountTo(LevelCompleteCoinsText, TotalCoins, "CountPreviousCoins");
  PlayCountingSound(LevelCompleteCoinsText);
  Celebrate();
}

void PlayUIManager::CountPreviousCoins() {
  CountTo(PreviousCoinsText, Prefs::GetInt(keys::kTotalCoins), "CountTotal");
}

void PlayUIManager::CountTotal() {
  // Coins picked up after the panel opened still count: TotalCoins is read now.
  int balance = Prefs::GetInt(keys::kTotalCoins) + TotalCoins;
  Prefs::SetInt(keys::kTotalCoins, balance);
  CountTo(TotalCoinsText, balance, "OnCountingComplete");
}

void PlayUIManager::OnCountingComplete() {
  StopCountingSound(LevelCompleteCoinsText);
  Show(LevelCompleteHome);
  Show(LevelCompleteFeedback);
  Show(NextButton);
  if (GameManager::CurrentStageLevel >= StageRules::Get().levelsPerStage()) CompleteLastLevelOfStage();
  else CompleteLevelOfStage();
  Show(DoubleTheCoinsHolder);
  Tweens::SetDefaultRealTime(false);
}

void PlayUIManager::CompleteLastLevelOfStage() {
  int& stage = GameManager::CurrentStage;
  Show(StageCompleteTitleObj);
  Prefs::SetString(keys::StageLevelCompleted(stage, GameManager::CurrentStageLevel), keys::kYes);
  Prefs::SetString(keys::StageCompleted(stage), keys::kYes);
  if (stage < StageRules::Get().stageCount()) {
    ++stage;
    Prefs::SetString(keys::StageUnlocked(stage), keys::kYes);
  }
  // The next stage is chosen in the menu; the player goes home from here.
  Show(NextButton, false);
}

void PlayUIManager::CompleteLevelOfStage() {
  int stage = GameManager::CurrentStage;
  int& level = GameManager::CurrentStageLevel;
  Prefs::SetString(keys::StageLevelCompleted(stage, level), keys::kYes);
  ++level;
  Prefs::SetString(keys::StageLevelUnlocked(stage, level), keys::kYes);
  Show(LevelCompleteTitleObj);
}

void PlayUIManager::DoubleTheCoins() {
  GameManager::PlaySceneWatchingRewardedAdFor = "DoubleCoins";
  AdsManager::Instance()->ShowRewardedVideoAd();
}

void PlayUIManager::RewardingDoubleCoins() {
  Show(DoubleTheCoinsHolder, false);  // one doubling per level
  Tweens::SetDefaultRealTime(true);
  CountTo(LevelCompleteCoinsText, TotalCoins * 2, "DoubleCoinsCountTotalCoinsNow");
  PlayCountingSound(LevelCompleteCoinsText);
}

void PlayUIManager::DoubleCoinsCountTotalCoinsNow() {
  int balance = Prefs::GetInt(keys::kTotalCoins) + TotalCoins;
  Prefs::SetInt(keys::kTotalCoins, balance);
  CountTo(TotalCoinsText, balance, "OnDoubleCoinsCountingComplete");
}

void PlayUIManager::OnDoubleCoinsCountingComplete() {
  StopCountingSound(LevelCompleteCoinsText);
  Tweens::SetDefaultRealTime(false);
}

engine::Routine PlayUIManager::DoubleCoinsNotRewarded(std::string reason) {
  Show(DoubleCoinsVideoResultPanel);
  if (DoubleCoinsVideoResultText) DoubleCoinsVideoResultText->setText(reason);
  co_await engine::WaitForSecondsRealtime{2};
  Show(DoubleCoinsVideoResultPanel, false);
}

}  // namespace game
