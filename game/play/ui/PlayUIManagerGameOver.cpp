// The game-over half of the play interface: the frozen pause after the witch
// falls, the two resume offers (coins or a video, each once per run), the
// countdown back into play, and the final panel that banks the level's coins.
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/core/StoredKeys.h"
#include "game/play/player/PlayerController.h"
#include "game/play/player/WitchTumble.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/ui/PriceTag.h"

namespace game {
namespace {

using engine::Prefs;
using engine::Tweens;

void Show(const PlayUIManager::ObjectRef& panel, bool shown = true) {
  if (panel) panel->SetActive(shown);
}

void ShowTextObject(const PlayUIManager::TextRef& text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

bool IsShown(const PlayUIManager::ObjectRef& panel) { return panel && panel->activeInHierarchy(); }

// The witch runs her own protected comeback; the countdown does not wait for it.
void StartWitchComeback(engine::GameObject& witch) {
  auto* controller = witch.GetComponent<PlayerController>();
  if (!controller) {
    engine::Log::Warn("The witch has no PlayerController to start her comeback");
    return;
  }
  controller->StartCoroutine("ResumeCo");
}

static_assert(PlayUIManager::kFallSeenSeconds >= WitchTumble::kSeconds, "her whole fall is seen first");

constexpr const char* kCountdown[] = {"Back In Game 3", "Back In Game 2", "Back In Game 1", "Let's GO"};

}  // namespace

engine::Routine PlayUIManager::OnGameOver() {
  if (levelWon_ || IsShown(CompletePanel)) co_return;  // the level was already won
  gameOverOpen_ = true;
  engine::Time::SetTimeScale(0);
  // The player sees her fall before a card can cover it.
  co_await engine::WaitForSecondsRealtime{kFallSeenSeconds};
  AdsManager::Instance()->ShowInterstitial();
  co_await engine::WaitForSecondsRealtime{kOfferAfterSeconds - kFallSeenSeconds};
  Show(GameOverPanel);
  if (GameManager::IsResumedWithCoins && GameManager::IsResumedWithVideo) {
    GameOverFinal();
    co_return;
  }
  Show(GameOverResumePanel);
  ShowCoinResumePrice();
  Show(GameOverResumeCoinBtn, !GameManager::IsResumedWithCoins);
  Show(GameOverResumeVideoBtn, !GameManager::IsResumedWithVideo);
}

// A balance short of the price dims the coin resume and reddens its price;
// it stays tappable, and a tap says "Not Enough Coins".
void PlayUIManager::ShowCoinResumePrice() {
  PriceTag* tag = GameOverResumeCoinBtn ? GameOverResumeCoinBtn->GetComponent<PriceTag>() : nullptr;
  if (tag) tag->ShowAffordable(Prefs::GetInt(keys::kTotalCoins) >= GameOverResumeWithCoinsAmount);
}

void PlayUIManager::GameOverResumeCoinsClick() {
  int balance = Prefs::GetInt(keys::kTotalCoins);
  if (balance < GameOverResumeWithCoinsAmount) {
    StartCoroutine("CantGameOverResume", engine::Arg::String("Not Enough Coins"));
    return;
  }
  GameManager::IsResumedWithCoins = true;
  Prefs::SetInt(keys::kTotalCoins, balance - GameOverResumeWithCoinsAmount);
  StartCoroutine("GameOverResumeSuccess");
}

void PlayUIManager::GameOverResumeVideoClick() {
  GameManager::PlaySceneWatchingRewardedAdFor = "ResumeGame";
  AdsManager::Instance()->ShowRewardedVideoAd();
}

void PlayUIManager::CloseGameOverResume() { GameOverFinal(); }

engine::Routine PlayUIManager::CantGameOverResume(std::string reason) {
  Show(GameOverResumeResultPanel);
  ShowTextObject(CantGameOverResumeText, true);
  if (CantGameOverResumeText) CantGameOverResumeText->SetText(reason);
  co_await engine::WaitForSecondsRealtime{2};
  Show(GameOverResumeResultPanel, false);
  ShowTextObject(CantGameOverResumeText, false);
  // The offer stays open, now over a running game.
  engine::Time::SetTimeScale(1);
}

engine::Routine PlayUIManager::GameOverResumeSuccess() {
  Tweens::SetDefaultRealTime(true);  // the countdown's shakes run while the game is frozen
  Show(GameOverPanel, false);
  Show(GameOverResumePanel, false);
  if (PlayerWitch) {
    PlayerWitch->transform().SetPosition({-5.4f, 0.3f, 0});
    PlayerWitch->SetActive(true);
    StartWitchComeback(*PlayerWitch);
  }
  Show(GameOverResumeResultPanel);
  ShowTextObject(GameOverResumeSuccessText, true);
  for (const char* line : kCountdown) {
    if (GameOverResumeSuccessText) {
      GameOverResumeSuccessText->SetText(line);
      Tweens::ShakeScale(GameOverResumeSuccessText->gameObject(), 0.5f, 0.5f, 10, 90, true);
    }
    co_await engine::WaitForSecondsRealtime{1};
  }
  Show(GameOverResumeResultPanel, false);
  ShowTextObject(GameOverResumeSuccessText, false);
  Show(GameOverPanel, false);
  Show(PlayPanel);
  engine::Time::SetTimeScale(1);
  Tweens::SetDefaultRealTime(false);
  // She is back: a completion held while she was down goes ahead now.
  gameOverOpen_ = false;
  if (completionHeld_) {
    completionHeld_ = false;
    OnStageLevelComplete();
  }
}

// The level's coins are banked at once, before the banner or a card can hold
// the game; the counts only show them.
void PlayUIManager::GameOverFinal() {
  BankCoins();
  AdsManager::Instance()->ShowSmartBannerAtBottom();
  Show(GameOverResumePanel, false);
  Show(GameOverFinalPanel);
  Tweens::SetDefaultRealTime(true);  // the counts run while the game is frozen
  StartCount(GameOverCount(), CountStep::LevelCoins);
  PlayCountingSound(GameOverCoinsText);
}

void PlayUIManager::GameOverCountPreviousCoins() { StartCount(GameOverCount(), CountStep::Previous); }

// A lost level keeps what was earned in it.
void PlayUIManager::GameOverCountTotal() { StartCount(GameOverCount(), CountStep::Total); }

void PlayUIManager::OnCountingGameOver() {
  StopCountingSound(GameOverCoinsText);
  Show(GameOverHome);
  Show(GameOverRestart);
  Show(GameOverFeedback);
  Tweens::SetDefaultRealTime(false);
}

}  // namespace game
