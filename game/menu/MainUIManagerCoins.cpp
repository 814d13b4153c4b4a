// The coin balance in every coin text, the earn-coins video and its outcome,
// and the developer's test coins.
#include "engine/storage/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/core/StoredKeys.h"
#include "game/menu/MainUIManager.h"

namespace game {
namespace {

// Compared for equality in FakeCoins, so just the tenth tap acts and an eleventh changes nothing.
constexpr int kFakeCoinsTaps = 10;
constexpr int kFakeCoinsBalance = 500000;

}  // namespace

void MainUIManager::UpdateTotalCoins() {
  // Read from storage at each call, with no cached copy, so code that changes the stored balance
  // has to call this afterwards for the texts to follow.
  std::string balance = std::to_string(engine::Prefs::GetInt(keys::kTotalCoins));
  for (const TextRef& text : TotalCoinsText)
    if (text) text->SetText(balance);
}

void MainUIManager::ShowEarnCoinsButtons(bool shown) {
  for (const ObjectRef& button : AllEarnCoinsByVideoBtns)
    if (button) button->SetActive(shown);
}

void MainUIManager::EarnCoinsByWatchingVideo() { AdsManager::Instance()->ShowRewardedVideoAd(); }

// Any text but "Success" counts as a failure. On success the stored balance grows by the reward,
// for example 120 + 50 = 170, and the buttons go; on failure they come back for another try.
void MainUIManager::EarnCoinsByVideoResultFunc(const std::string& result) {
  if (result == "Success") {
    ShowEarnCoinsButtons(false);
    StartCoroutine("EarnCoinsByVideoResult",
                   engine::Arg::String(std::to_string(RewardedVideoCoins) + " Coins Rewarded"));
    engine::Prefs::SetInt(keys::kTotalCoins, engine::Prefs::GetInt(keys::kTotalCoins) + RewardedVideoCoins);
    UpdateTotalCoins();
  } else {
    ShowEarnCoinsButtons(true);
    StartCoroutine("EarnCoinsByVideoResult", engine::Arg::String("Video Not Available. Coins Not Rewarded"));
  }
}

engine::Routine MainUIManager::EarnCoinsByVideoResult(std::string result) {
  if (CoinsCollectedStatusText) CoinsCollectedStatusText->SetText(result);
  if (CoinsCollectedStatusPanel) CoinsCollectedStatusPanel->SetActive(true);
  // Waits in real time, so the message closes after two seconds whatever the time scale is.
  co_await engine::WaitForSecondsRealtime{2};
  if (CoinsCollectedStatusPanel) CoinsCollectedStatusPanel->SetActive(false);
  if (CoinsCollectedStatusText) CoinsCollectedStatusText->SetText("");
}

void MainUIManager::FakeCoins() {
  ++fakecoinscount;
  if (fakecoinscount != kFakeCoinsTaps) return;
  // Replaces the balance instead of adding to it: a player with 600000 coins drops to 500000.
  engine::Prefs::SetInt(keys::kTotalCoins, kFakeCoinsBalance);
  UpdateTotalCoins();
}

}  // namespace game
