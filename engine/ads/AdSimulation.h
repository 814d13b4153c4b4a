// Both advertising networks, simulated on the desktop so that every flow of
// the game can be played and tested offline. It draws its own banner strip,
// interstitial card and rewarded "video" (a countdown, a progress bar and a
// skip control); while a card or video is up it takes every touch.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdNetworkA.h"
#include "engine/ads/AdNetworkB.h"
#include "engine/ads/AdSimulationSettings.h"
#include "engine/ads/AdsHooks.h"
#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/ModalOverlay.h"

namespace engine {

class Renderer;

class AdSimulation : public Subsystem, public AdsHooks, public ModalOverlay {
 public:
  explicit AdSimulation(AdSimulationSettings settings = {});
  ~AdSimulation() override;

  AdNetworkA& networkA();
  AdNetworkB& networkB();
  std::shared_ptr<AdNetworkA> sharedNetworkA();
  std::shared_ptr<AdNetworkB> sharedNetworkB();

  // The driver's `ads` commands.
  void ForceVideo(bool loaded);         // a-video loaded|empty
  void ForceInterstitial(bool loaded);  // a-interstitial loaded|empty
  void SetNetworkBFill(bool fill);      // b-fill yes|no
  void SetViewer(AdViewer viewer);      // viewer watches|skips (player: a person decides)
  std::string SetVideoLoaded(bool loaded) override;
  std::string SetInterstitialLoaded(bool loaded) override;
  std::string SetPlacementFill(bool fills) override;
  std::string SetViewerWatches(bool watches) override;
  std::string SetInterstitialCap(bool on) override;
  // True while the pacing rule declines interstitials.
  bool InterstitialCapped() const;
  const AdSimulationSettings& settings() const { return settings_; }

  enum class Showing { Nothing, InterstitialA, InterstitialB, VideoA, VideoB };
  Showing showing() const { return showing_; }
  // An interstitial asked for and not yet up (its presenting delay).
  Showing presenting() const { return presenting_; }
  bool HoldsWorld() const override { return showing_ != Showing::Nothing; }
  void WhileHolding(float realDelta) override;
  bool BlocksInput() const override { return showing_ != Showing::Nothing; }
  bool HandleFinger(FingerPhase phase, int fingerId, Vec2 designPosition) override;
  void Draw(Renderer& renderer) override { DrawOverlays(renderer); }
  bool bannerVisible() const;
  // A tap in design pixels; true when the simulation took it.
  bool Tap(Vec2 designPoint);
  void Skip();   // the video's skip control
  void Close();  // the card's close control
  double videoRemaining() const { return showing_ == Showing::VideoA || showing_ == Showing::VideoB ? remaining_ : 0; }

  // Layout in design pixels (for drawing, tapping and tests).
  struct Rect {
    float x, y, w, h;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  };
  Rect BannerRect() const;
  Rect SkipRect() const;
  Rect CloseRect() const;

  void DrawOverlays(Renderer& renderer) const;
  void AfterUpdate(float gameDelta, float realDelta) override;

 private:
  class NetworkA;
  class NetworkB;
  friend class NetworkA;
  friend class NetworkB;

  void Defer(std::function<void()> call) { deferred_.push_back(std::move(call)); }
  bool Busy() const { return showing_ != Showing::Nothing || presenting_ != Showing::Nothing; }
  void Present(Showing card);
  void Advance(double dt);
  void Run(double dt);
  void FollowWithSound();
  void StartVideo(Showing which, std::function<void(ShowResult)> onEnd);
  void EndVideo(ShowResult result);
  void DrawBanner(Renderer& r) const;
  void DrawCard(Renderer& r) const;
  void DrawVideo(Renderer& r) const;

  AdSimulationSettings settings_;
  std::shared_ptr<NetworkA> a_;
  std::shared_ptr<NetworkB> b_;
  Showing showing_ = Showing::Nothing;
  Showing presenting_ = Showing::Nothing;
  double presentIn_ = 0;           // seconds until the presented card is up
  bool soundPaused_ = false;       // paused for the ad on show
  double remaining_ = 0;           // video seconds left
  double shownFor_ = 0;            // seconds the card or video has been up
  double sinceInterstitial_ = -1;  // real seconds since the last interstitial was asked up; -1: none yet
  std::function<void(ShowResult)> onVideoEnd_;
  std::deque<std::function<void()>> deferred_;
};

}  // namespace engine
