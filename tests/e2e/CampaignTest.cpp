// --autoplay from an empty store: the bot taps its way from the cover through
// the menu, plays the first stage level by level and spends its coins in the
// shop by its list; after a loss it declines the resume and tries again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace fs = std::filesystem;
using e2e::ProgramRun;

namespace {

class CampaignTest : public ::testing::Test {
 protected:
  CampaignTest() {
    dir_ = fs::temp_directory_path() / ("moonbroom-campaign-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  ~CampaignTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Prefs() const { return (dir_ / "progress.sqlite").string(); }

  fs::path dir_;
};

TEST_F(CampaignTest, FromTheCoverTheBotWinsTheFirstStageAndBuysItsFirstUpgrade) {
  ProgramRun run({"--headless", "--autoplay", "--seconds", "700", "--prefs", Prefs()});
  ASSERT_EQ(run.Wait(), 0) << run.Errors();
  std::string log = run.Errors();
  for (const char* line : {"flies stage 1 level 1,", "won stage 1 level 1,", "bought Speed 2 for 500",
                           "won stage 1 level 10,", "flies stage 2 level 1,"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;

  ProgramRun after({"--headless", "--drive", "--prefs", Prefs()});
  EXPECT_EQ(after.Send("pref get Stage1Level10IsCompleted"), "ok Yes");
  EXPECT_EQ(after.Send("pref get Stage2IsUnlocked"), "ok Yes");
  EXPECT_EQ(after.Send("pref get CurrentWitchSpeedUpgrade"), "ok 3");
  EXPECT_EQ(after.Send("quit"), "ok");
}

// Under the driver the pilot waits for its switch; then a game over is
// answered as the pilot's policy says: no resume, home, the same level again.
TEST_F(CampaignTest, AfterALossThePilotDeclinesTheResumeAndFliesTheSameLevelAgain) {
  ProgramRun game({"--headless", "--drive", "--autoplay", "--prefs", Prefs()});
  ASSERT_EQ(game.Send("step 0.5"), "ok");
  ASSERT_EQ(game.Send("ads viewer watches"), "ok");
  ASSERT_EQ(game.Send("static GameManager CurrentStageLevel = 2"), "ok");
  ASSERT_EQ(game.Send("pref set Stage1Level2IsUnlocked string Yes"), "ok");
  ASSERT_EQ(game.Send("load PlayZone"), "ok");
  ASSERT_EQ(game.Send("step 3"), "ok");
  EXPECT_EQ(game.Send("active PlayCanvas/PlayPanel"), "ok true");
  ASSERT_EQ(game.Send("static CampaignPilot Engaged = true"), "ok");
  ASSERT_EQ(game.Send("call PlayCanvas PlayUIManager OnHomeClick"), "ok");
  // Home from play, then the pilot's own taps: Play, the stage, its level.
  ASSERT_EQ(game.Send("step 0.5"), "ok");
  ASSERT_EQ(game.Send("scene"), "ok MainZone");
  for (int i = 0; i < 40 && game.Send("scene") != "ok PlayZone"; ++i) ASSERT_EQ(game.Send("step 0.5"), "ok");
  ASSERT_EQ(game.Send("scene"), "ok PlayZone");
  EXPECT_EQ(game.Send("static GameManager CurrentStageLevel"), "ok 2");

  ASSERT_EQ(game.Send("step 3"), "ok");
  ASSERT_EQ(game.Send("set Witch TouchSteering active false"), "ok");
  ASSERT_EQ(game.Send("start PlayCanvas PlayUIManager OnGameOver"), "ok");
  for (int i = 0; i < 40 && game.Send("scene") != "ok MainZone"; ++i) ASSERT_EQ(game.Send("step 0.5"), "ok");
  EXPECT_EQ(game.Send("static GameManager IsResumedWithCoins"), "ok false");
  EXPECT_EQ(game.Send("static GameManager IsResumedWithVideo"), "ok false");
  for (int i = 0; i < 40 && game.Send("scene") != "ok PlayZone"; ++i) ASSERT_EQ(game.Send("step 0.5"), "ok");
  EXPECT_EQ(game.Send("static GameManager CurrentStageLevel"), "ok 2");
  std::string log = game.Send("log");
  EXPECT_NE(log.find("lost stage 1 level 2"), std::string::npos) << log;
  EXPECT_EQ(game.Send("quit"), "ok");
}

}  // namespace
