/*
 * Keeps the two advertising networks and the levels-won count in one static record, which every
 * call here goes through. Until Install fills a slot, its accessor hands out an inert network, so
 * callers need no null test.
 */
#include "engine/ads/Ads.h"

namespace engine {
namespace {

// What is there before any network is installed: nothing ever fills.
class NoNetworkA final : public AdNetworkA {
 public:
  void Initialize(const std::string&) override {}
  void CreateBanner(const std::string&, BannerSize, BannerPosition) override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  bool HasBanner() const override { return false; }
  bool BannerVisible() const override { return false; }
  void CreateInterstitial(const std::string&) override {}
  void LoadInterstitial() override {}
  bool IsInterstitialLoaded() const override { return false; }
  void ShowInterstitial() override {}
  void SetRewardedVideoEvents(RewardedVideoEvents) override {}
  void LoadRewardedVideo(const std::string&) override {}
  bool IsRewardedVideoLoaded() const override { return false; }
  void ShowRewardedVideo() override {}
};

class NoNetworkB final : public AdNetworkB {
 public:
  bool IsInitialized() const override { return false; }
  void Initialize(const std::string&) override {}
  bool IsReady() const override { return false; }
  void Show() override {}
  // The callback is run before Show returns, so a caller waiting for an outcome gets Failed and
  // not silence. An empty function is skipped, since calling it would throw.
  void Show(const std::string&, std::function<void(ShowResult)> onResult) override {
    if (onResult) onResult(ShowResult::Failed);
  }
};

struct Installed {
  std::shared_ptr<AdNetworkA> a;
  std::shared_ptr<AdNetworkB> b;
  int levelsWon = 0;
};
Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

// A null argument puts that slot back to the inert network; the levels won are kept.
void Ads::Install(std::shared_ptr<AdNetworkA> a, std::shared_ptr<AdNetworkB> b) {
  Current().a = std::move(a);
  Current().b = std::move(b);
}

// Assigning a fresh record releases both networks and also sets the levels won back to 0.
void Ads::Uninstall() { Current() = {}; }

void Ads::SetLevelsWon(int levels) { Current().levelsWon = levels; }
int Ads::LevelsWon() { return Current().levelsWon; }

// The slot is looked up on each call, so fetch the network anew after Install or Uninstall: the
// old one may be destroyed.
AdNetworkA& Ads::NetworkA() {
  static NoNetworkA none;
  return Current().a ? *Current().a : none;
}

AdNetworkB& Ads::NetworkB() {
  static NoNetworkB none;
  return Current().b ? *Current().b : none;
}

}  // namespace engine
