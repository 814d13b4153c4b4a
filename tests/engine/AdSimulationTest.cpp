// The simulated full-screen ads: a card comes up a moment after it is asked
// for, and while a card or a video is up the world stands still, as a phone
// app does behind a real ad.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/core/World.h"
#include "tests/engine/CoreTestTypes.h"

namespace {

using engine::AdSimulation;
using Showing = AdSimulation::Showing;
constexpr double kFrame = 1.0 / 60;

class AdSimulationTest : public ::testing::Test {
 protected:
  AdSimulationTest() {
    sim = &world.AddSubsystem<AdSimulation>();
    sim->SetInterstitialCap(false);  // when a card comes, not whether (the cap's own test below)
    engine::Ads::SetLevelsWon(0);
    recorder = world.CreateObject("Game").AddComponent<enginetest::Recorder>();
    recorder->InvokeRepeating("Tock", 0.1f, 0.1f);
    world.Frame(kFrame);
    sim->networkB().Initialize("b");
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Frame(kFrame);
  }
  struct Still {
    double time, realTime;
    int updates, tocks;
  };
  Still Now() const { return {world.clock().time, world.clock().unscaledTime, recorder->updates, recorder->tocks}; }

  engine::World world;
  AdSimulation* sim = nullptr;
  enginetest::Recorder* recorder = nullptr;
};

TEST_F(AdSimulationTest, ACardComesUpAfterItsPresentingDelayAndHoldsTheWorldUntilClosed) {
  sim->networkB().Show();
  EXPECT_EQ(sim->presenting(), Showing::InterstitialB);
  EXPECT_FALSE(sim->networkB().IsReady()) << "one card at a time";
  Still before = Now();
  // 45 frames stay under the default delay of 0.8 s. The next 0.1 s brings the total to 0.85 s,
  // past it.
  Seconds(0.75);
  EXPECT_EQ(sim->showing(), Showing::Nothing) << "the play is seen first";
  EXPECT_GT(Now().updates, before.updates);
  Seconds(0.1);
  ASSERT_EQ(sim->showing(), Showing::InterstitialB);
  Still up = Now();
  Seconds(3);
  // Exact equality is meant: neither clock may advance at all while the card is up, not even the
  // unscaled one.
  EXPECT_EQ(Now().time, up.time);
  EXPECT_EQ(Now().realTime, up.realTime);
  EXPECT_EQ(Now().updates, up.updates);
  EXPECT_EQ(Now().tocks, up.tocks);
  sim->Close();
  Seconds(0.5);
  // The unscaled clock goes on from where it stopped and does not catch up the 3 s. The tolerance
  // is a little over one frame.
  EXPECT_NEAR(Now().realTime - up.realTime, 0.5, 0.02);
  EXPECT_GT(Now().tocks, up.tocks);
}

TEST_F(AdSimulationTest, AVideoHoldsTheWorldForItsLengthAndReportsItsEnd) {
  engine::ShowResult result{};
  // A separate flag, since result has a value even before the callback comes.
  bool ended = false;
  sim->networkB().Show("rewardedVideo", [&](engine::ShowResult r) {
    ended = true;
    result = r;
  });
  EXPECT_EQ(sim->showing(), Showing::VideoB) << "a video starts at once";
  Still up = Now();
  Seconds(4.9);
  // Together with the check 0.2 s later, this places the video's end between 4.9 and 5.1 s.
  EXPECT_FALSE(ended);
  EXPECT_EQ(Now().updates, up.updates);
  Seconds(0.2);
  ASSERT_TRUE(ended);
  EXPECT_EQ(result, engine::ShowResult::Finished);
  Seconds(1);
  EXPECT_GT(Now().updates, up.updates);
  EXPECT_NEAR(Now().time - up.time, 1.1, 0.05);  // from the video's end, a tenth into the last step
}

// Both networks' interstitials are paced: none until three levels are won,
// then at most one every 90 s of real time. Rewarded videos are not paced.
TEST_F(AdSimulationTest, InterstitialsArePacedByLevelsWonAndRealTime) {
  sim->SetInterstitialCap(true);
  auto asked = [&](bool viaA) {
    sim->Close();
    Seconds(1);  // any card up by now; then it is closed for the next ask
    sim->Close();
    if (viaA) {
      sim->ForceInterstitial(true);
      sim->networkA().ShowInterstitial();
    } else sim->networkB().Show();
    bool presented = sim->presenting() != Showing::Nothing;
    Seconds(1);
    sim->Close();
    return presented;
  };
  engine::Ads::SetLevelsWon(2);
  EXPECT_FALSE(sim->networkB().IsReady()) << "a newcomer sees no interstitial";
  EXPECT_FALSE(asked(true));
  EXPECT_FALSE(asked(false));
  engine::Ads::SetLevelsWon(3);
  EXPECT_TRUE(asked(true)) << "from the third level won";
  Seconds(80);
  EXPECT_FALSE(asked(false)) << "network B keeps the same pace as A";
  EXPECT_FALSE(asked(true));
  Seconds(6);  // 90 s since the last card was asked up
  EXPECT_TRUE(asked(false));

  bool ended = false;
  sim->networkB().Show("rewardedVideo", [&](engine::ShowResult) { ended = true; });
  EXPECT_EQ(sim->showing(), Showing::VideoB) << "a rewarded video is asked for by the player";
  sim->Skip();
  EXPECT_TRUE(ended);

  sim->SetInterstitialCap(false);
  EXPECT_TRUE(asked(true)) << "the cap switched off";
  engine::Ads::SetLevelsWon(0);
  EXPECT_TRUE(asked(false));
}

// The card test's timing rests on the default checked here.
TEST(AdSimulationSettingsTest, ThePresentingDelayIsASetting) {
  EXPECT_DOUBLE_EQ(engine::AdSimulationSettings{}.presentSeconds, 0.8);
  auto read = engine::AdSimulationSettings::FromJson(nlohmann::json::parse(R"({"presentSeconds": 0.3})"));
  EXPECT_DOUBLE_EQ(read.presentSeconds, 0.3);
  EXPECT_THROW(engine::AdSimulationSettings::FromJson(nlohmann::json::parse(R"({"presentSeconds": -1})")),
               std::runtime_error);
}

}  // namespace
