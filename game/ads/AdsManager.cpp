/*
 * Prepares the banner, interstitial and rewarded video in the Awake of a single manager kept
 * across scene loads, then shows ads on request, with one network standing in when the other has
 * nothing loaded. A rewarded video's end comes back through a callback, either network A's
 * rewarded event or network B's show result. Both are reduced to an Outcome, which Route sends to
 * the menu or the play scene according to the active scene. In play, the purpose of the video is
 * read from GameManager, so it has to be set before the outcome arrives.
 */
#include "game/ads/AdsManager.h"

#include "engine/ads/Ads.h"
#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "game/ads/VideoReceivers.h"
#include "game/core/GameManager.h"
#include "game/core/StoredKeys.h"

namespace game {

using engine::Ads;
using engine::Log;
using engine::Prefs;

// The new component is not kept here: its Awake fills instance, which is what gets returned.
AdsManager* AdsManager::Instance() {
  if (!instance) engine::CurrentWorld().CreateObject("AdsManager").AddComponent<AdsManager>();
  return instance.get();
}

void AdsManager::Awake() {
  // A second manager, such as one in a scene loaded later, removes itself before it touches the
  // networks, so the first keeps its banner and its event handlers.
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Network A is initialized before anything is created or loaded on it, and the video handlers
  // are in place before the first video is requested, so no event of that load is missed.
  Ads::NetworkA().Initialize(NetworkAAppId);
  CreateBanner();
  InitInterstitial();
  InitNetworkB();
  SubscribeRewardedVideo();
  RequestRewardBasedVideo();
}

void AdsManager::CreateBanner() {
  // The line stays null when size or position is None, and doubles as the test for whether a
  // banner is wanted at all. Simple with Top, for example, logs "Simple top" and creates a
  // Standard banner at the top.
  const char* line = nullptr;
  engine::BannerSize size = engine::BannerSize::Smart;
  engine::BannerPosition position = engine::BannerPosition::Bottom;
  if (Banner_Size == BannerSize::Smart && Banner_Position == BannerAt::Top) line = "smart top";
  else if (Banner_Size == BannerSize::Smart && Banner_Position == BannerAt::Bottom) line = "smart Bottom";
  else if (Banner_Size == BannerSize::Simple && Banner_Position == BannerAt::Top) line = "Simple top";
  else if (Banner_Size == BannerSize::Simple && Banner_Position == BannerAt::Bottom) line = "Simple Bottom";
  if (!line) return;  // no banner: show and hide have nothing to act on
  Log::Info(line);
  if (Banner_Size == BannerSize::Simple) size = engine::BannerSize::Standard;
  if (Banner_Position == BannerAt::Top) position = engine::BannerPosition::Top;
  auto& a = Ads::NetworkA();
  a.CreateBanner(BannerAdId, size, position);
  a.LoadBanner();
  // The banner is loaded ahead of time but kept hidden until one of the show methods is called.
  a.HideBanner();
  hasBanner_ = true;
}

void AdsManager::SubscribeRewardedVideo() {
  engine::RewardedVideoEvents events;
  engine::Ref<AdsManager> self(this);
  // Wraps a handler without arguments as a callback. It holds a Ref rather than a bare pointer and
  // looks the manager up at each event, so an event that finds no manager is dropped.
  auto relay = [self](void (AdsManager::*handler)()) {
    return [self, handler] {
      if (auto* m = self.get()) (m->*handler)();
    };
  };
  events.loaded = relay(&AdsManager::HandleRewardBasedVideoLoaded);
  events.failedToLoad = [self](const std::string& message) {
    if (auto* m = self.get()) m->HandleRewardBasedVideoFailedToLoad(message);
  };
  events.opened = relay(&AdsManager::HandleRewardBasedVideoOpened);
  events.started = relay(&AdsManager::HandleRewardBasedVideoStarted);
  events.rewarded = [self](double amount, const std::string& type) {
    if (auto* m = self.get()) m->HandleRewardBasedVideoRewarded(amount, type);
  };
  events.closed = relay(&AdsManager::HandleRewardBasedVideoClosed);
  events.leftApplication = relay(&AdsManager::HandleRewardBasedVideoLeftApplication);
  Ads::NetworkA().SetRewardedVideoEvents(std::move(events));
}

void AdsManager::ShowSmartBannerAtBottom() {
  if (hasBanner_) Ads::NetworkA().ShowBanner();
}
// The position was fixed when the banner was created, so the four show methods do the same thing
// whatever their names say; they exist as separate names for callers.
void AdsManager::ShowSmartBannerAtTop() { ShowSmartBannerAtBottom(); }
void AdsManager::ShowBannerAtTop() { ShowSmartBannerAtBottom(); }
void AdsManager::ShowBannerAtBottom() { ShowSmartBannerAtBottom(); }

void AdsManager::HideBanner() {
  if (hasBanner_) Ads::NetworkA().HideBanner();
}

void AdsManager::DestroyBanner() {
  if (!hasBanner_) return;
  Ads::NetworkA().DestroyBanner();
  // From here on show and hide do nothing, as only Awake creates a banner.
  hasBanner_ = false;
}

void AdsManager::InitInterstitial() {
  auto& a = Ads::NetworkA();
  a.CreateInterstitial(InterstitialAdId);
  a.LoadInterstitial();
}

void AdsManager::InitNetworkB() {
  // Safe to repeat: it does nothing once the network is initialized, which lets HandleShowResult
  // call it after each known result.
  if (!Ads::NetworkB().IsInitialized()) Ads::NetworkB().Initialize(NetworkBGameId);
}

void AdsManager::RequestRewardBasedVideo() { Ads::NetworkA().LoadRewardedVideo(RewardedVideoId); }

// The networks pace their interstitials by how far the player has come.
void AdsManager::TellLevelsWon() {
  constexpr int kStages = 5, kLevels = 10;
  int won = 0;
  // Each comparison adds 0 or 1. With all of stage 1 and three levels of stage 2 completed the sum
  // is 13; the most it can reach is 50.
  for (int s = 1; s <= kStages; ++s)
    for (int l = 1; l <= kLevels; ++l) won += Prefs::GetString(keys::StageLevelCompleted(s, l)) == keys::kYes;
  Ads::SetLevelsWon(won);
}

// Game over: network A first.
void AdsManager::ShowInterstitial() {
  TellLevelsWon();
  if (Ads::NetworkA().IsInterstitialLoaded()) {
    Ads::NetworkA().ShowInterstitial();
    return;
  }
  // Network A had nothing loaded, so a new interstitial is requested for a later call while
  // network B fills in now, if it is ready.
  InitInterstitial();
  if (Ads::NetworkB().IsReady()) Ads::NetworkB().Show();
}

// Level complete: network B first.
void AdsManager::ShowNetworkBAd() {
  TellLevelsWon();
  if (Ads::NetworkB().IsReady()) Ads::NetworkB().Show();
  else if (Ads::NetworkA().IsInterstitialLoaded()) Ads::NetworkA().ShowInterstitial();
}

void AdsManager::ShowRewardedVideoAd() {
  if (Ads::NetworkA().IsRewardedVideoLoaded()) {
    Ads::NetworkA().ShowRewardedVideo();
    return;
  }
  // The request is for a later call; this one is served by network B, whose result arrives in
  // HandleShowResult.
  RequestRewardBasedVideo();
  ShowNetworkBRewardedAd();
}

void AdsManager::ShowNetworkBRewardedAd() {
  engine::Ref<AdsManager> self(this);
  Ads::NetworkB().Show("rewardedVideo", [self](engine::ShowResult result) {
    if (auto* m = self.get()) m->HandleShowResult(result);
  });
}

void AdsManager::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
  Log::Info("User rewarded with: " + engine::FormatFloat(static_cast<float>(amount)) + " " + type);
  // The reward is routed first, then the next video is requested so that one can be ready for the
  // next offer.
  Route(Outcome::Watched);
  RequestRewardBasedVideo();
}

void AdsManager::HandleShowResult(engine::ShowResult result) {
  switch (result) {
    case engine::ShowResult::Finished:
      Log::Info("The ad was successfully shown.");
      Route(Outcome::Watched);
      break;
    case engine::ShowResult::Skipped:
      Log::Info("The ad was skipped before reaching the end.");
      Route(Outcome::Skipped);
      break;
    case engine::ShowResult::Failed:
      Log::Error("The ad failed to be shown.");
      Route(Outcome::Failed);
      break;
    // Returning here skips Route, so the pending purpose in GameManager stays as it was.
    default: return;  // a result this game does not know: ignored entirely
  }
  InitNetworkB();
}

void AdsManager::Route(Outcome outcome) {
  if (engine::SceneManager::ActiveSceneName() == "MainZone") RouteInMenu(outcome);
  else RouteInPlay(outcome);
}

void AdsManager::RouteInMenu(Outcome outcome) {
  // The menu does not tell a skipped video from a failed one: both give "Fail".
  const bool watched = outcome == Outcome::Watched;
  GameManager::IsMainRewardedAdShown = watched;
  VideoReceivers::EarnCoinsResult(watched ? "Success" : "Fail");
}

void AdsManager::RouteInPlay(Outcome outcome) {
  // The purpose is read and then cleared before any receiver runs, so it counts for one outcome
  // only. Anything other than "ResumeGame" is taken as the double-coins offer.
  const bool resume = GameManager::PlaySceneWatchingRewardedAdFor == "ResumeGame";
  GameManager::PlaySceneWatchingRewardedAdFor.clear();
  if (resume) {
    // Set before the sequence starts, so the sequence can already read it. A skipped resume video,
    // for example, leaves it false and starts "CantGameOverResume" with the skipped message. The
    // double-coins branch does not touch the flag.
    GameManager::IsResumedWithVideo = outcome == Outcome::Watched;
    if (outcome == Outcome::Watched) VideoReceivers::StartPlaySequence("GameOverResumeSuccess");
    else
      VideoReceivers::StartPlaySequence("CantGameOverResume", outcome == Outcome::Failed
                                                                  ? "Can't Resume. Video Failed To Shown"
                                                                  : "Can't Resume. Video Was Skipped");
    return;
  }
  if (outcome == Outcome::Watched) VideoReceivers::CallPlay("RewardingDoubleCoins");
  else
    VideoReceivers::StartPlaySequence("DoubleCoinsNotRewarded", outcome == Outcome::Failed
                                                                    ? "Can't Double Coins. Video Failed To Shown"
                                                                    : "Can't Double Coins. Video Was Skipped");
}

// Registers the fields and methods under text names. Data and callers that use those names depend
// on the strings, so renaming a C++ member means keeping its old string or changing them too. The
// outcome handlers are not registered and are reached only from C++.
MOONBROOM_DESCRIBE(AdsManager, engine::Behaviour) {
  MOONBROOM_FIELD(NetworkAAppId);
  MOONBROOM_FIELD(BannerAdId);
  MOONBROOM_FIELD(InterstitialAdId);
  MOONBROOM_FIELD(RewardedVideoId);
  MOONBROOM_FIELD(NetworkBGameId);
  type.enumField("Banner_Size", &AdsManager::Banner_Size,
                 {{"Smart", BannerSize::Smart}, {"Simple", BannerSize::Simple}, {"None", BannerSize::None}});
  type.enumField("Banner_Position", &AdsManager::Banner_Position,
                 {{"Top", BannerAt::Top}, {"Bottom", BannerAt::Bottom}, {"None", BannerAt::None}});
  type.staticField("instance", &AdsManager::instance);
  type.method("ShowSmartBannerAtBottom", &AdsManager::ShowSmartBannerAtBottom);
  type.method("ShowSmartBannerAtTop", &AdsManager::ShowSmartBannerAtTop);
  type.method("ShowBannerAtTop", &AdsManager::ShowBannerAtTop);
  type.method("ShowBannerAtBottom", &AdsManager::ShowBannerAtBottom);
  type.method("HideBanner", &AdsManager::HideBanner);
  type.method("DestroyBanner", &AdsManager::DestroyBanner);
  type.method("ShowInterstitial", &AdsManager::ShowInterstitial);
  type.method("ShowNetworkBAd", &AdsManager::ShowNetworkBAd);
  type.method("ShowRewardedVideoAd", &AdsManager::ShowRewardedVideoAd);
  type.method("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo);
  type.method("InitInterstitial", &AdsManager::InitInterstitial);
  type.method("InitNetworkB", &AdsManager::InitNetworkB);
  type.method("ShowNetworkBRewardedAd", &AdsManager::ShowNetworkBRewardedAd);
}

}  // namespace game
