/*
 * Turns the "ads" object of settings.json into an AdSimulationSettings and refuses whatever it
 * does not recognise. FromJson starts from the struct's defaults and goes through the keys that
 * are present, handing each to a small checker for its type and range. The first bad value or
 * unknown key throws with the key's name in the message. The section table above it names the same
 * keys with their kinds, so the two have to be changed together.
 */
#include "engine/ads/AdSimulationSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/services/DataError.h"
#include "engine/services/Settings.h"

namespace engine {
namespace {

using Kind = Settings::Kind;
// Kind is coarser than the checks in FromJson: a Number here may be seconds, an amount or a whole
// count there. A key listed here without a branch in FromJson is refused there as unknown.
const Settings::Section kAds{"ads",
                             {{"bannerFill", Kind::Flag},
                              {"interstitialFill", Kind::Flag},
                              {"videoFill", Kind::Flag},
                              {"networkBFill", Kind::Flag},
                              {"loadSeconds", Kind::Number},
                              {"videoSeconds", Kind::Number},
                              {"viewerDelay", Kind::Number},
                              {"presentSeconds", Kind::Number},
                              {"interstitialCap", Kind::Flag},
                              {"interstitialSpacingSeconds", Kind::Number},
                              {"interstitialFromLevelsWon", Kind::Number},
                              {"videoRewardAmount", Kind::Number},
                              {"videoRewardType", Kind::Text},
                              {"viewer", Kind::Text},
                              {"bannerText", Kind::Text},
                              {"cardTitle", Kind::Text},
                              {"cardText", Kind::Text}}};

}  // namespace

// Missing keys keep their defaults, so an empty object is valid. The result is built in a local,
// so a throw leaves the caller without a half-filled one.
AdSimulationSettings AdSimulationSettings::FromJson(const nlohmann::json& ads) {
  AdSimulationSettings s;
  if (!ads.is_object()) throw std::runtime_error("settings.json: \"ads\" must be an object");
  for (const auto& item : ads.items()) {
    // Named copies, not a structured binding: clang (the fuzz build) lets lambdas capture only these.
    const std::string& key = item.key();
    const nlohmann::json& value = item.value();
    auto flag = [&](bool& out) {
      // Numbers and strings are not converted: 1 or "true" is refused.
      if (!value.is_boolean()) throw std::runtime_error("settings.json: ads." + key + " must be true or false");
      out = value.get<bool>();
    };
    auto text = [&](std::string& out) {
      if (!value.is_string()) throw std::runtime_error("settings.json: ads." + key + " must be a string");
      out = value.get<std::string>();
    };
    auto seconds = [&](double& out) {
      // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
      // The message spells the upper limit out, so it has to change with kLargestDataNumber.
      if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= kLargestDataNumber))
        throw std::runtime_error("settings.json: ads." + key + " must be a number of seconds from 0 to 1000000");
      out = value.get<double>();
    };
    // Whole and fractional numbers are both accepted, and unlike seconds there is no upper limit.
    auto amount = [&](double& out) {
      if (!value.is_number() || value.get<double>() < 0)
        throw std::runtime_error("settings.json: ads." + key + " must be a number, 0 or more");
      out = value.get<double>();
    };
    auto count = [&](int& out) {
      // The JSON type decides, not the value: 3 is accepted and 3.0 is refused.
      if (!value.is_number_integer() || value.get<int>() < 0)
        throw std::runtime_error("settings.json: ads." + key + " must be a whole number, 0 or more");
      out = value.get<int>();
    };
    // Keys match their fields by name except interstitialSpacingSeconds, which fills
    // interstitialSpacing.
    if (key == "bannerFill") flag(s.bannerFill);
    else if (key == "interstitialFill") flag(s.interstitialFill);
    else if (key == "videoFill") flag(s.videoFill);
    else if (key == "networkBFill") flag(s.networkBFill);
    else if (key == "loadSeconds") seconds(s.loadSeconds);
    else if (key == "videoSeconds") seconds(s.videoSeconds);
    else if (key == "viewerDelay") seconds(s.viewerDelay);
    else if (key == "presentSeconds") seconds(s.presentSeconds);
    else if (key == "interstitialCap") flag(s.interstitialCap);
    else if (key == "interstitialSpacingSeconds") seconds(s.interstitialSpacing);
    else if (key == "interstitialFromLevelsWon") count(s.interstitialFromLevelsWon);
    else if (key == "videoRewardAmount") amount(s.videoRewardAmount);
    else if (key == "videoRewardType") text(s.videoRewardType);
    else if (key == "bannerText") text(s.bannerText);
    else if (key == "cardTitle") text(s.cardTitle);
    else if (key == "cardText") text(s.cardText);
    else if (key == "viewer") {
      // The words are compared exactly, so "Player" with a capital is refused.
      std::string v = value.is_string() ? value.get<std::string>() : "";
      if (v == "player") s.viewer = AdViewer::Player;
      else if (v == "watches") s.viewer = AdViewer::Watches;
      else if (v == "skips") s.viewer = AdViewer::Skips;
      else throw std::runtime_error("settings.json: ads.viewer must be \"player\", \"watches\" or \"skips\"");
    } else {
      // Throwing here keeps a misspelt key from passing unnoticed with the default still in force.
      throw std::runtime_error("settings.json: unknown key ads." + key);
    }
  }
  return s;
}

}  // namespace engine
