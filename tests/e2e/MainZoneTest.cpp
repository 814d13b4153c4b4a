// The real program starts in MainZone with its run-long services; rewarded
// videos, banners and store links work through the driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace fs = std::filesystem;
using e2e::ProgramRun;

namespace {

// Each test gets a program run and a store of its own, so it begins from first-run values and
// leaves nothing to the next. Send passes one command line and returns its answer, which the tests
// compare whole: an "error" answer fails the check just as a wrong value does.
class MainZoneTest : public ::testing::Test {
 protected:
  MainZoneTest() {
    // Process id and test name together keep this directory apart from those of other tests and of
    // test processes running at the same time.
    dir_ = fs::temp_directory_path() / ("moonbroom-mainzone-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    game_ = std::make_unique<ProgramRun>(
        std::vector<std::string>{"--headless", "--drive", "--prefs", (dir_ / "progress.sqlite").string()});
  }
  ~MainZoneTest() override {
    // Members are destroyed only after this body, so without the reset the run would outlive the
    // directory that holds its store.
    game_.reset();
    std::error_code ec;
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the test process.
    fs::remove_all(dir_, ec);
  }
  std::string Send(const std::string& line) { return game_->Send(line); }
  // The log since the last look contains `line`.
  bool Logged(const std::string& line) { return Send("log").find(line) != std::string::npos; }

  fs::path dir_;
  std::unique_ptr<ProgramRun> game_;
};

TEST_F(MainZoneTest, StartsWithTheServicesDefaultsAndMusic) {
  EXPECT_EQ(Send("scene"), "ok MainZone");
  EXPECT_EQ(Send("step 0.5"), "ok");
  EXPECT_EQ(Send("pref get TotalCoins"), "ok 100");
  EXPECT_EQ(Send("pref get Stage1Level1IsUnlocked"), "ok Yes");
  EXPECT_EQ(Send("pref get SfxVolume"), "ok 1");
  EXPECT_EQ(Send("static GameManager CurrentStage"), "ok 1");
  EXPECT_EQ(Send("get SoundManager/Music AudioSource clip"), "ok MenuMusic");
  EXPECT_EQ(Send("get SoundManager/Music AudioSource isPlaying"), "ok true");
}

TEST_F(MainZoneTest, ReloadingTheMenuKeepsOneOfEachService) {
  // A marker set before the reload and read back as 4 at the end: the count alone would not show
  // that the run's state came through.
  EXPECT_EQ(Send("static GameManager CurrentStageLevel = 4"), "ok");
  EXPECT_EQ(Send("load MainZone"), "ok");
  EXPECT_EQ(Send("step 0.2"), "ok");
  // A count of 1 rules out both a second copy brought by the reloaded scene and a service lost
  // with the old one.
  for (const char* type : {"GameManager", "SoundManager", "AdsManager", "RateUsAndMoreGames"})
    EXPECT_EQ(Send(std::string("count type ") + type), "ok 1") << type;
  EXPECT_EQ(Send("static GameManager CurrentStageLevel"), "ok 4");
}

// ShowRewardedVideoAd answers "ok" whatever comes of the video, so each outcome is read after a
// step, from the flag and the log.
TEST_F(MainZoneTest, RewardedVideoOutcomesInTheMenu) {
  EXPECT_EQ(Send("step 1"), "ok");  // network A loads its first video
  // Empties the log, so the Logged checks below cannot match a line from the start-up.
  Send("log");

  EXPECT_EQ(Send("ads viewer watches"), "ok");
  EXPECT_EQ(Send("call @AdsManager AdsManager ShowRewardedVideoAd"), "ok");
  EXPECT_EQ(Send("step 6"), "ok");
  EXPECT_EQ(Send("static GameManager IsMainRewardedAdShown"), "ok true");
  EXPECT_TRUE(Logged("User rewarded with: 1 reward"));

  // The flag is still true from the watched video, so the false below shows that a skipped one
  // clears it.
  EXPECT_EQ(Send("ads a-video empty"), "ok");
  EXPECT_EQ(Send("ads viewer skips"), "ok");
  EXPECT_EQ(Send("call @AdsManager AdsManager ShowRewardedVideoAd"), "ok");
  EXPECT_EQ(Send("step 3"), "ok");
  EXPECT_EQ(Send("static GameManager IsMainRewardedAdShown"), "ok false");
  EXPECT_TRUE(Logged("The ad was skipped before reaching the end."));

  // The skip left the flag false; it is raised again by hand, or the check after the failure would
  // pass without anything having happened.
  EXPECT_EQ(Send("static GameManager IsMainRewardedAdShown = true"), "ok");
  EXPECT_EQ(Send("ads b-fill no"), "ok");
  EXPECT_EQ(Send("call @AdsManager AdsManager ShowRewardedVideoAd"), "ok");
  EXPECT_EQ(Send("step 0.5"), "ok");
  EXPECT_EQ(Send("static GameManager IsMainRewardedAdShown"), "ok false");
  EXPECT_TRUE(Logged("The ad failed to be shown."));
}

TEST_F(MainZoneTest, StoreLinksAreOpenedAndLogged) {
  EXPECT_EQ(Send("call RateUsAndMoreGames RateUsAndMoreGames OpenRateUs"), "ok");
  EXPECT_TRUE(Logged("Opening https://store.example.org/store/apps/details?id=org.moonbroom.game"));
  EXPECT_EQ(Send("call RateUsAndMoreGames RateUsAndMoreGames OpenMoreGames"), "ok");
  // The space in the id has to arrive percent-encoded, as %20.
  EXPECT_TRUE(Logged("Opening https://store.example.org/store/apps/dev?id=Moonbroom%20Games"));
}

}  // namespace
