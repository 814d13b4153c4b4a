// The advertising networks in use. The application installs the simulated
// ones at start-up; tests install their own.
#pragma once

#include <memory>

#include "engine/ads/AdNetworkA.h"
#include "engine/ads/AdNetworkB.h"

namespace engine {

class Ads {
 public:
  static void Install(std::shared_ptr<AdNetworkA> a, std::shared_ptr<AdNetworkB> b);
  static void Uninstall();
  // Never null: without an installed network these are inert (no fill).
  static AdNetworkA& NetworkA();
  static AdNetworkB& NetworkB();
  // How many levels the player has won so far, told by the game before it
  // asks for an interstitial: the networks' pacing shows none to a newcomer.
  static void SetLevelsWon(int levels);
  static int LevelsWon();
};

}  // namespace engine
