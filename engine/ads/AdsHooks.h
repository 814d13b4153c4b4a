// The automation driver's switches on the simulated ad networks. The
// advertising service implements it, handed to the Driver or as a World
// subsystem that also derives from this; without it `ads ...` answers
// "error unavailable". Each method returns the whole answer line.
#pragma once

#include <string>

namespace engine {

class AdsHooks {
 public:
  virtual ~AdsHooks() = default;
  // Whether network A has a rewarded video loaded.
  virtual std::string SetVideoLoaded(bool loaded) = 0;
  // Whether network A has an interstitial loaded.
  virtual std::string SetInterstitialLoaded(bool loaded) = 0;
  // Whether network B can show its placements (when not, a rewarded request reports "failed").
  virtual std::string SetPlacementFill(bool fills) = 0;
  // Whether the simulated viewer watches a video to its end or skips it.
  virtual std::string SetViewerWatches(bool watches) = 0;
  // Whether the networks pace their interstitials (settings.json's interstitial rule).
  virtual std::string SetInterstitialCap(bool on) = 0;
};

}  // namespace engine
