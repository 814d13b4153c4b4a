// How the simulated advertising networks behave: whether they have something
// to show, how long things take, and what the simulated viewer does.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

enum class AdViewer {
  Player,   // a person decides: watches to the end or taps skip / close
  Watches,  // watches every video to the end, closes cards after a moment
  Skips,    // skips every video after a moment
};

struct AdSimulationSettings {
  bool bannerFill = true;
  bool interstitialFill = true;  // network A
  bool videoFill = true;         // network A
  bool networkBFill = true;
  double loadSeconds = 0.5;  // network A loads take this long
  double videoSeconds = 5;
  AdViewer viewer = AdViewer::Player;
  double viewerDelay = 1.5;     // an automated viewer's skip or close comes after this
  double presentSeconds = 0.8;  // an interstitial is up this long after it is asked for
  // Pacing, as real networks cap how often they interrupt: an interstitial at
  // most once every `interstitialSpacing` seconds of real time, and none until
  // the player has won `interstitialFromLevelsWon` levels (Ads::SetLevelsWon).
  bool interstitialCap = true;
  double interstitialSpacing = 90;
  int interstitialFromLevelsWon = 3;
  // What network A's rewarded video reports as its reward, as the ad unit is
  // set up: one generic reward; what it is worth is the game's to decide.
  double videoRewardAmount = 1;
  std::string videoRewardType = "reward";
  // The game's own advertisement, in its words: the banner's line and the
  // card's title and line under its picture. Empty: that place stays blank.
  std::string bannerText, cardTitle, cardText;

  // Reads the "ads" object of settings.json; throws std::runtime_error naming the field.
  static AdSimulationSettings FromJson(const nlohmann::json& ads);
};

}  // namespace engine
