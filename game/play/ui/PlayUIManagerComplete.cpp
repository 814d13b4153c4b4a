// The level-complete half of the play interface: the win stored the moment
// it comes (the level's coins banked, what comes next unlocked), the count
// that shows the coins going into the balance, and the offer to double the
// level's coins for a video.
#include <optional>

#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "engine/storage/PrefBatch.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/StageRules.h"
#include "game/core/StoredKeys.h"
#include "game/play/enemies/LeftoverShots.h"
#include "game/play/ui/PlayUIManager.h"

namespace game {
namespace {

using engine::Prefs;
using engine::Tweens;

void Show(const PlayUIManager::ObjectRef& panel, bool shown = true) {
  if (panel) panel->SetActive(shown);
}

// The enemies' shots left in the sky fade in this long once the level is won.
constexpr float kLeftoverShotFadeSeconds = 0.35f;

void Celebrate() {
  engine::Instantiate("FireWorks");  // where the template itself stands
}

}  // namespace

void PlayUIManager::OnStageLevelComplete() {
  // A dead witch completes nothing: held until she is resumed, dropped if the run ends.
  if (gameOverOpen_) {
    completionHeld_ = true;
    return;
  }
  StoreTheWin();
  engine::Time::SetTimeScale(1);  // a level won in slow motion ends at full speed
  Show(PlayPanel, false);
  AdsManager* ads = AdsManager::Instance();
  ads->ShowSmartBannerAtBottom();
  ads->ShowNetworkBAd();
  Show(CompletePanel);
  FadeOutLeftoverShots(gameObject().world(), kLeftoverShotFadeSeconds);
  Tweens::SetDefaultRealTime(true);
  StartCount(LevelCompleteCount(), CountStep::LevelCoins);
  PlayCountingSound(LevelCompleteCoinsText);
  Celebrate();
}

void PlayUIManager::CountPreviousCoins() { StartCount(LevelCompleteCount(), CountStep::Previous); }

void PlayUIManager::CountTotal() { StartCount(LevelCompleteCount(), CountStep::Total); }

// The count shows what the win stored; the panel's way on follows from it.
void PlayUIManager::OnCountingComplete() {
  StopCountingSound(LevelCompleteCoinsText);
  StoreTheWin();  // already done, unless the count was taken up by name
  Show(LevelCompleteHome);
  Show(LevelCompleteFeedback);
  // After a stage's last level the next stage is chosen in the menu: home only.
  Show(NextButton, !stageWon_);
  Show(stageWon_ ? StageCompleteTitleObj : LevelCompleteTitleObj);
  Show(DoubleTheCoinsHolder);
  Tweens::SetDefaultRealTime(false);
}

// The won level's best haul, before the level moves on.
void PlayUIManager::StoreBestCoins() {
  const std::string key = keys::StageLevelBestCoins(GameManager::CurrentStage, GameManager::CurrentStageLevel);
  if (TotalCoins > Prefs::GetInt(key)) Prefs::SetInt(key, TotalCoins);
}

// Everything a win earns (the coins, the completion and what it unlocks, the
// level to play next) is stored the moment it is won, in one transaction,
// before an ad card can hold the game: a player who closes the game there
// keeps the win. The counting only shows it.
void PlayUIManager::StoreTheWin() {
  if (levelWon_) return;
  levelWon_ = true;
  std::optional<engine::PrefBatch> batch;
  if (engine::PrefStore* store = Prefs::Current()) batch.emplace(*store);
  BankCoins();
  StoreBestCoins();
  stageWon_ = GameManager::CurrentStageLevel >= StageRules::Get().levelsPerStage();
  if (stageWon_) CompleteLastLevelOfStage();
  else CompleteLevelOfStage();
}

void PlayUIManager::CompleteLastLevelOfStage() {
  int& stage = GameManager::CurrentStage;
  Prefs::SetString(keys::StageLevelCompleted(stage, GameManager::CurrentStageLevel), keys::kYes);
  Prefs::SetString(keys::StageCompleted(stage), keys::kYes);
  if (stage < StageRules::Get().stageCount()) {
    ++stage;
    Prefs::SetString(keys::StageUnlocked(stage), keys::kYes);
  }
}

void PlayUIManager::CompleteLevelOfStage() {
  int stage = GameManager::CurrentStage;
  int& level = GameManager::CurrentStageLevel;
  Prefs::SetString(keys::StageLevelCompleted(stage, level), keys::kYes);
  ++level;
  Prefs::SetString(keys::StageLevelUnlocked(stage, level), keys::kYes);
}

// This play's coins go into the stored balance once, when the level ends
// (won or lost); coins that arrive later are added as they come (UpdateCoins).
void PlayUIManager::BankCoins() {
  if (coinsBanked_) return;
  coinsBanked_ = true;
  balanceBefore_ = Prefs::GetInt(keys::kTotalCoins);
  Prefs::SetInt(keys::kTotalCoins, balanceBefore_ + TotalCoins);
}

// The level's coins a second time, once per level however often the reward comes.
void PlayUIManager::BankDoubling() {
  if (doubled_) return;
  doubled_ = true;
  Prefs::SetInt(keys::kTotalCoins, Prefs::GetInt(keys::kTotalCoins) + TotalCoins);
}

int PlayUIManager::BalanceBeforeBanking() const {
  return coinsBanked_ ? balanceBefore_ : Prefs::GetInt(keys::kTotalCoins);
}

void PlayUIManager::DoubleTheCoins() {
  GameManager::PlaySceneWatchingRewardedAdFor = "DoubleCoins";
  AdsManager::Instance()->ShowRewardedVideoAd();
}

void PlayUIManager::RewardingDoubleCoins() {
  if (doubled_) return;  // one doubling per level
  BankDoubling();
  Show(DoubleTheCoinsHolder, false);
  Tweens::SetDefaultRealTime(true);
  StartCount(DoublingCount(), CountStep::LevelCoins);
  PlayCountingSound(LevelCompleteCoinsText);
}

void PlayUIManager::DoubleCoinsCountTotalCoinsNow() { StartCount(DoublingCount(), CountStep::Total); }

void PlayUIManager::OnDoubleCoinsCountingComplete() {
  StopCountingSound(LevelCompleteCoinsText);
  Tweens::SetDefaultRealTime(false);
}

// --- the counting, one for all three panels ---------------------------------

PlayUIManager::CoinCount PlayUIManager::LevelCompleteCount() const {
  return {LevelCompleteCoinsText,    TotalCoins,
          PreviousCoinsText,         TotalCoinsText,
          &PlayUIManager::BankCoins, &PlayUIManager::OnCountingComplete};
}

// The level's coins shown twice over; the balance before keeps its value.
PlayUIManager::CoinCount PlayUIManager::DoublingCount() const {
  return {LevelCompleteCoinsText,
          TotalCoins * 2,
          {},
          TotalCoinsText,
          &PlayUIManager::BankDoubling,
          &PlayUIManager::OnDoubleCoinsCountingComplete};
}

PlayUIManager::CoinCount PlayUIManager::GameOverCount() const {
  return {GameOverCoinsText,         TotalCoins,
          GameOverPreviousCoinsText, GameOverTotalCoinsText,
          &PlayUIManager::BankCoins, &PlayUIManager::OnCountingGameOver};
}

void PlayUIManager::StartCount(const CoinCount& count, CountStep from) {
  StartCoroutine(CountCoins(count, from), "CountCoins");
}

// Each count waits for the one before it to finish; the counts run in real
// time, as the caller has switched new tweens to.
engine::Routine PlayUIManager::CountCoins(CoinCount count, CountStep from) {
  // From the panel's first frame the balance reads as it stands, never as a 0
  // waiting for its count.
  if (from == CountStep::LevelCoins && count.previous) {
    const std::string before = std::to_string(BalanceBeforeBanking());
    count.previous->SetText(before);
    if (count.total) count.total->SetText(before);
  }
  if (from == CountStep::LevelCoins) co_await engine::WaitForTween{CountTo(count.levelCoins, count.shown)};
  if (from != CountStep::Total && count.previous)
    co_await engine::WaitForTween{CountTo(count.previous, BalanceBeforeBanking())};
  (this->*count.bank)();
  // Coins picked up after the panel opened are in the stored balance too.
  co_await engine::WaitForTween{CountTo(count.total, Prefs::GetInt(keys::kTotalCoins))};
  (this->*count.done)();
}

engine::Routine PlayUIManager::DoubleCoinsNotRewarded(std::string reason) {
  Show(DoubleCoinsVideoResultPanel);
  if (DoubleCoinsVideoResultText) DoubleCoinsVideoResultText->SetText(reason);
  co_await engine::WaitForSecondsRealtime{2};
  Show(DoubleCoinsVideoResultPanel, false);
}

}  // namespace game
