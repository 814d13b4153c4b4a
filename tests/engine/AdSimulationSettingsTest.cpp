// The "ads" section of settings.json: the simulated networks' behaviour and
// the game's own advertisement texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/ads/AdSimulationSettings.h"

namespace engine {
namespace {

// Feeds small JSON objects to the settings reader and checks both outcomes: given texts land in
// their fields, and a bad value or unknown key throws an error that names it. The rejected inputs
// share one table and loop, so another rule needs only another row.
TEST(AdSimulationSettings, TheGameWritesItsOwnAdvertisement) {
  auto s = AdSimulationSettings::FromJson(
      nlohmann::json::parse(R"({"bannerText": "Banner line", "cardTitle": "Title", "cardText": "Line"})"));
  EXPECT_EQ(s.bannerText, "Banner line");
  EXPECT_EQ(s.cardTitle, "Title");
  EXPECT_EQ(s.cardText, "Line");
  EXPECT_TRUE(AdSimulationSettings{}.bannerText.empty()) << "the engine has no advertisement of its own";
}

TEST(AdSimulationSettings, AWrongValueNamesItsField) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"cardTitle": 3})", "ads.cardTitle must be a string"},
      {R"({"videoSeconds": -1})", "ads.videoSeconds must be a number of seconds"},
      {R"({"slogan": "x"})", "unknown key ads.slogan"},
      {R"({"interstitialCap": "yes"})", "ads.interstitialCap must be true or false"},
      {R"({"interstitialFromLevelsWon": 2.5})", "ads.interstitialFromLevelsWon must be a whole number"},
      {R"({"interstitialSpacingSeconds": -90})", "ads.interstitialSpacingSeconds must be a number of seconds"},
      {R"({"videoRewardAmount": -1})", "ads.videoRewardAmount must be a number, 0 or more"},
  };
  for (const Case& c : cases) {
    try {
      AdSimulationSettings::FromJson(nlohmann::json::parse(c.json));
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << c.json << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
