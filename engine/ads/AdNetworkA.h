// Advertising network A as the game sees it: a banner, interstitials and one
// shared rewarded video that reports through events. A mobile build puts a
// real network behind this interface; the desktop build simulates it.
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class BannerSize { Standard, Smart };
enum class BannerPosition { Top, Bottom };

struct RewardedVideoEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opened;
  std::function<void()> started;
  std::function<void(double amount, const std::string& type)> rewarded;
  std::function<void()> closed;
  std::function<void()> leftApplication;
};

class AdNetworkA {
 public:
  virtual ~AdNetworkA() = default;
  virtual void Initialize(const std::string& appId) = 0;

  virtual void CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) = 0;
  virtual void LoadBanner() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  virtual bool HasBanner() const = 0;
  virtual bool BannerVisible() const = 0;

  virtual void CreateInterstitial(const std::string& unitId) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  virtual void ShowInterstitial() = 0;

  virtual void SetRewardedVideoEvents(RewardedVideoEvents events) = 0;
  virtual void LoadRewardedVideo(const std::string& unitId) = 0;
  virtual bool IsRewardedVideoLoaded() const = 0;
  virtual void ShowRewardedVideo() = 0;
};

}  // namespace engine
