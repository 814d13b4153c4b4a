// The real program plays levels by itself (--autoplay) while the driver
// watches: a level won banks its coins and unlocks the next, a witch killed
// on purpose comes back once for coins and once for a video, and the boss
// levels end a stage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/ProgramRun.h"

namespace fs = std::filesystem;
using e2e::ProgramRun;

namespace {

constexpr const char* kUi = "PlayCanvas PlayUIManager ";
constexpr const char* kCoinButton = "PlayCanvas/GameOverPanel/GameOverResumePanel/GameOverResumeCoinBtn";
constexpr const char* kVideoButton = "PlayCanvas/GameOverPanel/GameOverResumePanel/GameOverResumeVideoBtn";

class PlayTest : public ::testing::Test {
 protected:
  PlayTest() {
    dir_ = fs::temp_directory_path() / ("moonbroom-play-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    game_ = std::make_unique<ProgramRun>(std::vector<std::string>{"--headless", "--drive", "--autoplay", "--prefs",
                                                                  (dir_ / "progress.sqlite").string()});
  }
  ~PlayTest() override {
    game_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  std::string Send(const std::string& line) { return game_->Send(line); }
  // The value of an "ok <value>" answer; a failure when it is anything else.
  std::string Value(const std::string& line) {
    std::string answer = Send(line);
    EXPECT_EQ(answer.rfind("ok", 0), 0u) << line << " -> " << answer;
    return answer.size() > 3 ? answer.substr(3) : "";
  }
  bool Is(const std::string& line) { return Send(line) == "ok true"; }
  int Int(const std::string& line) { return std::stoi(Value(line)); }

  // The menu writes the first-run defaults; then the chosen level starts.
  // The simulated viewer closes interstitials and watches videos to the end;
  // the interstitials come at every death and win, unpaced, to be in the way.
  void StartLevel(int stage, int level) {
    ASSERT_EQ(Send("step 0.5"), "ok");
    ASSERT_EQ(Send("ads viewer watches"), "ok");
    ASSERT_EQ(Send("ads cap off"), "ok");
    ASSERT_EQ(Send("static GameManager CurrentStage = " + std::to_string(stage)), "ok");
    ASSERT_EQ(Send("static GameManager CurrentStageLevel = " + std::to_string(level)), "ok");
    ASSERT_EQ(Send("load PlayZone"), "ok");
    ASSERT_EQ(Send("step 0.1"), "ok");
    ASSERT_EQ(Send("scene"), "ok PlayZone");
  }

  // Lets the game run in slices until `done` holds; false after `limit` seconds.
  bool RunUntil(const std::function<bool()>& done, double limit, double slice = 1) {
    for (double t = 0; t < limit; t += slice) {
      if (done()) return true;
      if (Send("step " + std::to_string(slice)) != "ok") return false;
    }
    return done();
  }
  // The complete panel has counted the level's coins into the balance.
  bool LevelCounted() { return Is(std::string("get ") + kUi + "DoubleTheCoinsHolder.activeInHierarchy"); }
  bool PlayPanelUp() { return Is(std::string("get ") + kUi + "PlayPanel.activeInHierarchy"); }
  bool OfferUp() { return Is(std::string("get ") + kUi + "GameOverResumePanel.activeInHierarchy"); }
  bool EnemyInSight() {
    std::string at = Send("pos @EnemyNew");
    return at.rfind("ok ", 0) == 0 && std::stof(at.substr(3)) < 8;
  }
  int LevelCoins() { return Int(std::string("get ") + kUi + "TotalCoins"); }

  // Plays the level to its end as the bot sees fit, noting whether a boss came.
  // `watch` looks on at each slice.
  void PlayToTheEnd(double limit, bool* bossSeen = nullptr, const std::function<void()>& watch = {}) {
    ASSERT_TRUE(RunUntil(
        [&] {
          if (bossSeen && Send("count tag BigEnemy") != "ok 0") *bossSeen = true;
          EXPECT_TRUE(Is("active Witch")) << "the bot lost the witch";
          if (watch) watch();
          return LevelCounted();
        },
        limit));
  }
  // The level's progress bar, while the play panel shows it.
  float Progress() { return std::stof(Value("get PlayCanvas/PlayPanel/LevelProgress Slider value")); }

  // Holds the witch still on top of an enemy until it kills her, then hands
  // her steering back. Not while her aura shows: then nothing can touch her.
  void KillWitchOnAnEnemy() {
    ASSERT_TRUE(RunUntil([&] { return !Is("active Witch/ResumeAura") && EnemyInSight(); }, 60, 0.25));
    ASSERT_EQ(Send("set Witch TouchSteering active false"), "ok");
    ASSERT_EQ(Send("set Witch TouchSteering position " + Value("pos @EnemyNew")), "ok");
    ASSERT_TRUE(RunUntil([&] { return !Is("active Witch"); }, 0.5, 1.0 / 60));
    ASSERT_EQ(Send("set Witch TouchSteering active true"), "ok");
    ASSERT_TRUE(RunUntil([&] { return OfferUp(); }, 5, 0.1));
    EXPECT_EQ(Send("timescale"), "ok 0");
  }

  // A tap on the offer, once the interstitial over it has gone.
  void PressOnceFree(const std::string& path) {
    ASSERT_TRUE(RunUntil([&] { return Send("press " + path) == "ok"; }, 5, 0.1)) << path;
  }

  // After the countdown she is back, the bot's finger is down again and she fires.
  void ExpectPlayGoesOn() {
    ASSERT_TRUE(RunUntil([&] { return PlayPanelUp(); }, 15, 0.25));
    EXPECT_TRUE(Is("active Witch"));
    ASSERT_EQ(Send("step 0.5"), "ok");
    EXPECT_EQ(Send("timescale"), "ok 1");
    EXPECT_NE(Send("count tag Fire"), "ok 0");
  }

  fs::path dir_;
  std::unique_ptr<ProgramRun> game_;
};

TEST_F(PlayTest, TheBotWinsTheFirstLevelWhichBanksItsCoinsAndUnlocksTheNext) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(1, 1));
  ASSERT_EQ(Send("pref set Stage1Level1BestCoins int 1"), "ok");
  int before = Int("pref get TotalCoins");
  EXPECT_EQ(Progress(), 0);
  // The bar fills a wave's share at a time as each is cleared, never going back.
  const int waves = Int("get @WaveHandler WaveHandler TotalWaves");
  ASSERT_GT(waves, 1);
  float last = 0;
  int steps = 0;
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(300, nullptr, [&] {
    if (!PlayPanelUp()) return;
    float now = Progress();
    EXPECT_GE(now, last);
    if (now > last && now < 1) {
      ++steps;
      EXPECT_EQ(Send("step 1"), "ok");
      float settled = Progress();
      EXPECT_NEAR(settled * static_cast<float>(waves), std::round(settled * static_cast<float>(waves)), 1e-3)
          << "a whole number of waves, not " << settled;
      now = settled;
    }
    last = now;
  }));
  EXPECT_EQ(steps, waves - 1) << "one step for each wave cleared before the last";
  int coins = LevelCoins();
  EXPECT_GT(coins, 0);
  EXPECT_EQ(Int("pref get TotalCoins"), before + coins);
  EXPECT_EQ(Int("pref get Stage1Level1BestCoins"), coins) << "a better haul is stored";
  EXPECT_EQ(Send("pref get Stage1Level1IsCompleted"), "ok Yes");
  EXPECT_EQ(Send("pref get Stage1Level2IsUnlocked"), "ok Yes");
  EXPECT_EQ(Send("static GameManager CurrentStageLevel"), "ok 2");
  EXPECT_TRUE(Is(std::string("get ") + kUi + "NextButton.activeInHierarchy"));

  // Doubling the coins leaves Home, Next and Rate Us where the player saw them.
  auto places = [&] {
    std::string at;
    for (const char* b : {"LevelCompleteHome", "NextButton", "LevelCompleteFeedback"})
      at += Value("get PlayCanvas/CompletePanel/Window/" + std::string(b) + " RectTransform anchoredPosition") + ";";
    return at;
  };
  const std::string before_doubling = places();
  ASSERT_EQ(Send(std::string("call ") + kUi + "DoubleTheCoins"), "ok");
  ASSERT_TRUE(RunUntil([&] { return Int("pref get TotalCoins") == before + 2 * coins; }, 10, 0.5));
  EXPECT_FALSE(LevelCounted()) << "the double-coins offer has gone";
  EXPECT_EQ(places(), before_doubling);
}

TEST_F(PlayTest, KilledOnPurposeSheResumesOnceForCoinsAndOnceForAVideoAndTheLevelGoesOn) {
  ASSERT_EQ(Send("pref set TotalCoins int 400"), "ok");
  ASSERT_EQ(Send("pref set Stage1Level3BestCoins int 99999"), "ok");
  ASSERT_NO_FATAL_FAILURE(StartLevel(1, 3));

  ASSERT_NO_FATAL_FAILURE(KillWitchOnAnEnemy());
  EXPECT_TRUE(Is(std::string("get ") + kUi + "GameOverResumeCoinBtn.active"));
  EXPECT_TRUE(Is(std::string("get ") + kUi + "GameOverResumeVideoBtn.active"));
  ASSERT_NO_FATAL_FAILURE(PressOnceFree(kCoinButton));
  EXPECT_EQ(Send("static GameManager IsResumedWithCoins"), "ok true");
  EXPECT_EQ(Send("pref get TotalCoins"), "ok 150");
  ASSERT_NO_FATAL_FAILURE(ExpectPlayGoesOn());

  ASSERT_NO_FATAL_FAILURE(KillWitchOnAnEnemy());
  EXPECT_FALSE(Is(std::string("get ") + kUi + "GameOverResumeCoinBtn.active"));
  EXPECT_TRUE(Is(std::string("get ") + kUi + "GameOverResumeVideoBtn.active"));
  ASSERT_NO_FATAL_FAILURE(PressOnceFree(kVideoButton));
  ASSERT_NO_FATAL_FAILURE(ExpectPlayGoesOn());
  EXPECT_EQ(Send("static GameManager IsResumedWithVideo"), "ok true");
  EXPECT_EQ(Send("pref get TotalCoins"), "ok 150");

  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(300));
  EXPECT_EQ(Int("pref get TotalCoins"), 150 + LevelCoins());
  EXPECT_EQ(Send("pref get Stage1Level3IsCompleted"), "ok Yes");
  EXPECT_EQ(Send("pref get Stage1Level3BestCoins"), "ok 99999") << "a smaller haul leaves the best";
}

TEST_F(PlayTest, TheBotBeatsBothBossesOfTheFirstStageWhichUnlocksTheSecond) {
  ASSERT_NO_FATAL_FAILURE(StartLevel(1, 5));
  bool smallBoss = false;
  bool fullWhileBossUp = false, bossBefore = false;
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(400, &smallBoss, [&] {
    // The boss came a slice ago at least: the level's bar is full, its own bar takes over.
    if (bossBefore && PlayPanelUp() && Send("count tag BigEnemy") != "ok 0") {
      EXPECT_EQ(Progress(), 1);
      fullWhileBossUp = true;
    }
    bossBefore = smallBoss;
  }));
  EXPECT_TRUE(smallBoss);
  EXPECT_TRUE(fullWhileBossUp);
  EXPECT_EQ(Send("pref get Stage1Level5IsCompleted"), "ok Yes");
  EXPECT_EQ(Send("pref get Stage1Level6IsUnlocked"), "ok Yes");

  ASSERT_NO_FATAL_FAILURE(StartLevel(1, 10));
  bool bigBoss = false;
  ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(400, &bigBoss));
  EXPECT_TRUE(bigBoss);
  EXPECT_EQ(Send("pref get Stage1Level10IsCompleted"), "ok Yes");
  EXPECT_EQ(Send("pref get Stage1IsCompleted"), "ok Yes");
  EXPECT_EQ(Send("pref get Stage2IsUnlocked"), "ok Yes");
  EXPECT_EQ(Send("static GameManager CurrentStage"), "ok 2");
  EXPECT_EQ(Send("static GameManager CurrentStageLevel"), "ok 10");
  EXPECT_FALSE(Is(std::string("get ") + kUi + "NextButton.activeInHierarchy"));
}

// A stage unlocked through the store plays in its own world: its sky set, its
// loop, the boss loop while its boss fights and the play loop after it. The
// witch cannot be touched here: what is tested is the stage, not the bot.
class StageWorldTest : public PlayTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageWorldTest, PlaysItsOwnSkyAndLoopsAndItsSmallBossFightsToTheBossLoop) {
  const std::string stage = std::to_string(GetParam());
  const std::string name = "Stage" + stage;
  ASSERT_EQ(Send("step 0.5"), "ok");
  ASSERT_EQ(Send("pref set " + name + "IsUnlocked string Yes"), "ok");
  ASSERT_NO_FATAL_FAILURE(StartLevel(GetParam(), 5));
  const std::string music = "get @SoundManager SoundManager MusicAudioSource.clip";
  EXPECT_EQ(Send(music), "ok " + name + "Music");
  EXPECT_TRUE(Is("active Environment/Env" + stage));
  EXPECT_FALSE(Is("active Environment/Env1"));
  ASSERT_EQ(Send("set Witch Collider2D enabled false"), "ok");
  bool bossLoop = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (Send("count tag BigEnemy") != "ok 0") bossLoop = bossLoop || Send(music) == "ok " + name + "BossMusic";
        return LevelCounted();
      },
      400));
  EXPECT_TRUE(bossLoop) << "the boss fought to the play loop";
  EXPECT_EQ(Send(music), "ok " + name + "Music");
  EXPECT_EQ(Send("pref get " + name + "Level5IsCompleted"), "ok Yes");
  EXPECT_EQ(Send("pref get " + name + "Level6IsUnlocked"), "ok Yes");
}

INSTANTIATE_TEST_SUITE_P(Stages, StageWorldTest, ::testing::Values(2, 3),
                         [](const auto& info) { return info.param == 2 ? "Castle" : "Marsh"; });

}  // namespace
