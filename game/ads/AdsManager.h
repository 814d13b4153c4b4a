// The game's one advertising component: the banner, interstitials and
// rewarded videos over the two networks, and the routing of a rewarded
// video's outcome to whoever asked for it.
#pragma once

#include <string>

#include "engine/ads/AdNetworkB.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

// None in either enum means that no banner is created, whatever the other one says.
enum class BannerSize { Smart = 0, Simple = 1, None = 2 };
enum class BannerAt { Top = 0, Bottom = 1, None = 2 };

class AdsManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(AdsManager)
 public:
  // NetworkAAppId and BannerAdId are used only during Awake, so a later change has no effect. The
  // other identifiers are read again whenever their load or initialize method runs.
  std::string NetworkAAppId;
  std::string BannerAdId;
  std::string InterstitialAdId;
  std::string RewardedVideoId;
  std::string NetworkBGameId;
  BannerSize Banner_Size = BannerSize::Smart;
  BannerAt Banner_Position = BannerAt::Bottom;

  // Set by the first Awake; later managers compare themselves with it and give way.
  static inline engine::Ref<AdsManager> instance;
  static AdsManager* Instance();

  void Awake() override;

  void ShowSmartBannerAtBottom();
  void ShowSmartBannerAtTop();
  void ShowBannerAtTop();
  void ShowBannerAtBottom();
  void HideBanner();
  void DestroyBanner();
  void ShowInterstitial();
  void ShowNetworkBAd();
  void ShowRewardedVideoAd();
  void RequestRewardBasedVideo();
  void InitInterstitial();
  void InitNetworkB();
  void ShowNetworkBRewardedAd();

  // Outcome routing.
  void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
  void HandleShowResult(engine::ShowResult result);
  // These events need no action here; of network A's video events only the reward is routed.
  void HandleRewardBasedVideoLoaded() {}
  void HandleRewardBasedVideoFailedToLoad(const std::string&) {}
  void HandleRewardBasedVideoOpened() {}
  void HandleRewardBasedVideoStarted() {}
  void HandleRewardBasedVideoClosed() {}
  void HandleRewardBasedVideoLeftApplication() {}

 private:
  // The common form of both networks' results, so that routing need not know which network played.
  enum class Outcome { Watched, Failed, Skipped };
  void Route(Outcome outcome);
  void RouteInMenu(Outcome outcome);
  void RouteInPlay(Outcome outcome);
  void CreateBanner();
  void SubscribeRewardedVideo();
  static void TellLevelsWon();

  // True from CreateBanner until DestroyBanner; show, hide and destroy do nothing while it is
  // false.
  bool hasBanner_ = false;
};

}  // namespace game
