// The real program against bad data, bad numbers, a store it cannot write,
// a second copy of itself and stop signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

class FaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char dirTemplate[] = "/tmp/moonbroom-faults-XXXXXX";
    ASSERT_TRUE(mkdtemp(dirTemplate));
    dir_ = dirTemplate;
    prefs_ = (dir_ / "progress.sqlite").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<ProgramRun> Drive(Program program, const std::string& scene, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--drive", "--scene", scene, "--prefs", prefs_};
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<ProgramRun>(program, args);
  }
  static void Expect(ProgramRun& game, const std::vector<std::pair<std::string, std::string>>& talk) {
    for (const auto& [command, answer] : talk) EXPECT_EQ(game.Send(command), answer) << "command: " << command;
  }

  fs::path dir_;
  std::string prefs_;
};

// A template that breaks only when play first builds it (a hit effect) once
// crashed the game later; now the game stops at once, naming what is wrong.
TEST_F(FaultsTest, ATemplateBrokenDuringPlayStopsTheGameWithStatusTwo) {
  const fs::path assets = dir_ / "assets";
  fs::copy(MOONBROOM_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  const fs::path hit = assets / "templates/enemies/Hit2.json";
  nlohmann::json effect = nlohmann::json::parse(std::ifstream(hit));
  const std::string child = effect["children"][1]["name"];
  effect["children"][1]["components"][0]["type"] = 12;
  std::ofstream(hit) << effect.dump(2);

  ProgramRun run({"--headless", "--autoplay", "--scene", "PlayZone", "--seconds", "30", "--prefs", prefs_},
                 {"MOONBROOM_ASSETS=" + assets.string()});
  EXPECT_EQ(run.Wait(), 2);
  const std::string errors = run.Errors();
  for (const std::string& said : {"moonbroom: " + hit.string(), "Hit2/" + child, std::string("\"type\"")})
    EXPECT_NE(errors.find(said), std::string::npos) << said << " not in: " << errors;
}

// The rule files and the sound definitions are data like the templates: a
// fault in one stops the program with status 2 and names the file and the
// field, also when it is met inside a component's start-up or a sound's
// first play.
TEST_F(FaultsTest, ABrokenRuleOrSoundFileStopsTheProgramWithStatusTwo) {
  const fs::path assets = dir_ / "assets";
  fs::copy(MOONBROOM_SOURCE_ASSETS, assets, fs::copy_options::recursive);
  struct Case {
    const char* file;
    std::function<void(nlohmann::json&)> damage;
    std::vector<std::string> named;  // in the message, besides the file
  };
  const Case cases[] = {
      {"stages.json", [](auto& d) { d["levelsPerStage"] = "ten"; }, {"levelsPerStage"}},
      {"stages.json", [](auto& d) { d["stages"][1]["skyset"] = 2; }, {"stages[1].skyset", "unknown"}},
      {"stages.json", [](auto& d) { d["stages"][0]["spawner"][0]["max"] = 5000000000; }, {"stages[0].spawner[0].max"}},
      {"stages.json", [](auto& d) { d["stages"] = nlohmann::json::object(); }, {"stages"}},
      {"settings.json", [](auto& d) { d["ads"]["presentSeconds"] = 1e23; }, {"ads.presentSeconds"}},
      {"settings.json", [](auto& d) { d["store"] = 5; }, {"store"}},
      {"settings.json", [](auto& d) { d["adds"] = nlohmann::json::object(); }, {"adds", "unknown"}},
      {"settings.json", [](auto& d) { d["progress"]["notice"] = "x"; }, {"progress.notice", "unknown"}},
      {"settings.json", [](auto& d) { d["store"]["host"] = 7; }, {"store.host"}},
      {"audio/MenuMusic.json", [](auto& d) { d["tempo"] = 90; }, {"tempo", "unknown"}},
      {"audio/MenuMusic.json", [](auto& d) { d["bpm"] = 1e23; }, {"bpm"}},
  };
  for (const Case& c : cases) {
    const fs::path file = assets / c.file;
    const std::string original = [&] {
      std::ifstream in(file);
      return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    nlohmann::json doc = nlohmann::json::parse(original);
    c.damage(doc);
    std::ofstream(file) << doc.dump(2);
    SCOPED_TRACE(std::string(c.file) + ": " + c.named.front());

    ProgramRun run({"--headless", "--scene", "MainZone", "--seconds", "2", "--prefs", prefs_},
                   {"MOONBROOM_ASSETS=" + assets.string()});
    EXPECT_EQ(run.Wait(), 2);
    const std::string errors = run.Errors();
    EXPECT_NE(errors.find(fs::path(c.file).filename().string()), std::string::npos) << errors;
    for (const std::string& said : c.named) EXPECT_NE(errors.find(said), std::string::npos) << said << " in " << errors;
    std::ofstream(file) << original;
  }
}

// Numbers that once reached the physics or ran a loop away.
TEST_F(FaultsTest, TheDriverRefusesNumbersThatAreNotSoundAndLoopsStayBounded) {
  auto game = Drive(Program::Game, "PlayZone", {"--autoplay"});
  Expect(*game,
         {
             {"step 0.5", "ok"},
             {"set Witch BoxCollider2D size nan nan", "error BoxCollider2D.size: expected x y (finite numbers)"},
             {"set Witch BoxCollider2D size 1e30 1",
              "error BoxCollider2D.size: expected a finite number from -1000000 to 1000000, not 1e+30"},
             {"set Witch BoxCollider2D offset inf 0", "error BoxCollider2D.offset: expected x y (finite numbers)"},
             {"set @AutoPlayer AutoPlayer LookAhead 1e30",
              "error AutoPlayer.LookAhead: expected a finite number from -1000000 to 1000000, not 1e+30"},
             // The largest sound numbers still leave a frame that ends.
             {"set @AutoPlayer AutoPlayer LookAhead 1000000", "ok"},
             {"set Witch BoxCollider2D size 1000000 1000000", "ok"},
             {"step 3", "ok"},
             {"scene", "ok PlayZone"},
         });
  EXPECT_EQ(game->Wait(), 0);
}

TEST_F(FaultsTest, TheClockStaysWithinTheTimesItCanWrite) {
  auto game = Drive(Program::WithDemos, "DemoRoutines", {"--clock", "2024-02-28 23:59:30"});
  const std::string bounds = "error clock add: the clock stays between 0000-01-01 00:00:00 and 9999-12-31 23:59:59";
  Expect(*game, {
                    {"clock add -1e38", bounds},
                    {"clock add 1e300", bounds},
                    {"clock", "ok 2024-02-28 23:59:30"},
                    {"clock set 9999-12-31 23:59:00", "ok"},
                    {"clock add 60", bounds},
                    {"clock add 59", "ok"},
                    {"step 2", "ok"},
                    {"clock", "ok 9999-12-31 23:59:59"},
                    {"clock set 0000-01-01 00:00:00", "ok"},
                    {"clock add -1", bounds},
                });
}

// A failed write answers an error; the value is kept in memory for the run.
TEST_F(FaultsTest, ASetThatCannotBeStoredAnswersAnError) {
  auto game = Drive(Program::WithDemos, "DemoRoutines");
  Expect(*game, {{"pref set Coins int 1", "ok"}});
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefs_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(
      sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('X', 1, 1)", nullptr, nullptr, nullptr),
      SQLITE_OK);
  Expect(*game, {
                    {"pref set Coins int 2", "error not saved: the file is locked"},
                    {"pref get Coins", "ok 2"},
                });
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  Expect(*game, {{"quit", "ok"}});
  EXPECT_EQ(game->Wait(), 0);
  auto again = Drive(Program::WithDemos, "DemoRoutines");
  Expect(*again, {{"pref get Coins", "ok 2"}});  // saved at the close at the latest
}

// Another program holds the store locked as the game starts: the game plays
// from memory and says so, and reads and saves the store once the lock is
// gone (here at its close), keeping the stored balance over its first-run one.
TEST_F(FaultsTest, AStoreLockedAtTheStartPlaysOnAndIsSavedOnceTheLockIsGone) {
  {
    auto first = Drive(Program::Game, "MainZone");
    Expect(*first, {{"pref set TotalCoins int 5000", "ok"}, {"quit", "ok"}});
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(prefs_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto game = Drive(Program::Game, "MainZone");
  Expect(*game, {
                    {"step 1", "ok"},
                    {"scene", "ok MainZone"},
                    {"pref get TotalCoins", "ok 100"},
                    {"pref set Tried int 1", "error not saved: the file is locked"},
                });
  EXPECT_NE(game->Send("log").find("can't be saved: the file is locked"), std::string::npos);
  sqlite3_close(other);
  Expect(*game, {{"quit", "ok"}});
  EXPECT_EQ(game->Wait(), 0);
  auto again = Drive(Program::Game, "MainZone");
  Expect(*again, {{"pref get TotalCoins", "ok 5000"}, {"pref get Tried", "ok 1"}, {"quit", "ok"}});
}

TEST_F(FaultsTest, ASecondCopyOnTheSameStoreIsRefused) {
  auto first = Drive(Program::WithDemos, "DemoRoutines");
  Expect(*first, {{"pref set Coins int 5", "ok"}});
  ProgramRun second(Program::WithDemos, {"--headless", "--scene", "DemoRoutines", "--seconds", "1", "--prefs", prefs_});
  EXPECT_EQ(second.Wait(), 1);
  EXPECT_NE(second.Errors().find("is in use by another running copy of the game"), std::string::npos)
      << second.Errors();
  Expect(*first, {{"pref get Coins", "ok 5"}, {"quit", "ok"}});
}

// SIGTERM, SIGINT and SIGHUP (the terminal closed) end the frame, close the
// store (its log folded back in, so no -wal is left) and exit with 0; also in
// the middle of a long step.
TEST_F(FaultsTest, StopSignalsCloseTheStoreAndExitWithZero) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    for (const char* file : {"", "-wal", "-shm"}) fs::remove(prefs_ + file);
    ProgramRun menu({"--headless", "--scene", "MainZone", "--prefs", prefs_});
    // Running once its first-run defaults reach the store's log.
    for (int i = 0; i < 300 && !fs::exists(prefs_ + "-wal"); ++i) usleep(50000);
    ASSERT_TRUE(fs::exists(prefs_ + "-wal"));
    menu.Signal(signal);
    EXPECT_EQ(menu.Wait(), 0);
    EXPECT_NE(menu.Errors().find("stopped by"), std::string::npos) << menu.Errors();
    EXPECT_FALSE(fs::exists(prefs_ + "-wal"));

    auto game = Drive(Program::WithDemos, "DemoRoutines");
    Expect(*game, {{"pref set Coins int " + std::to_string(signal), "ok"}});
    ASSERT_TRUE(game->Write("step 3600"));  // a long step: minutes of frames
    usleep(300000);                         // well inside it
    game->Signal(signal);
    EXPECT_EQ(game->Answer(), "ok");
    EXPECT_EQ(game->Wait(), 0);
    EXPECT_FALSE(fs::exists(prefs_ + "-wal"));
    auto again = Drive(Program::WithDemos, "DemoRoutines");
    Expect(*again, {{"pref get Coins", "ok " + std::to_string(signal)}, {"quit", "ok"}});
    EXPECT_EQ(again->Wait(), 0);  // let it close its store before the next round
  }
}

// A player who closes the game while the level-end card is up (swiping the
// app away during an ad) keeps the win: the card holds the counting, but the
// win was stored the moment it came.
TEST_F(FaultsTest, AWinIsKeptWhenTheGameIsStoppedBehindTheLevelEndCard) {
  for (int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(strsignal(signal));
    for (const char* file : {"", "-wal", "-shm"}) fs::remove(prefs_ + file);
    auto game = Drive(Program::Game, "MainZone");
    const std::string ui = "@PlayUIManager PlayUIManager ";
    Expect(*game, {
                      {"step 0.5", "ok"},
                      {"ads cap off", "ok"},  // the level-end card comes on a first win too
                      {"load PlayZone", "ok"},
                      {"step 0.1", "ok"},
                      {"call " + ui + "UpdateCoins 40", "ok"},
                      {"call " + ui + "OnStageLevelComplete", "ok"},
                      {"step 4", "ok"},  // the counts would be done by now, but for the card
                      {"get " + ui + "LevelCompleteHome.active", "ok false"},
                  });
    game->Signal(signal);
    game->Wait();
    auto again = Drive(Program::Game, "MainZone");
    Expect(*again, {
                       {"pref get TotalCoins", "ok 140"},
                       {"pref get Stage1Level1IsCompleted", "ok Yes"},
                       {"pref get Stage1Level2IsUnlocked", "ok Yes"},
                       {"quit", "ok"},
                   });
    EXPECT_EQ(again->Wait(), 0);
  }
}

// Headless runs never open a sound device, so the sound libraries have
// nothing to say; a window without one says so in one line, and stops after
// --seconds like a headless run.
TEST_F(FaultsTest, SoundWithoutADeviceIsOneLineOrNone) {
  struct Case {
    std::vector<std::string> args;
    std::string audio;
    int soundLines;  // "no sound device: playing silently"
  };
  const Case cases[] = {
      {{"--headless"}, "SDL_AUDIODRIVER=alsa", 0},
      {{}, "SDL_AUDIODRIVER=no-such-driver", 1},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    for (const char* a : {"--scene", "MainZone", "--seconds", "1", "--prefs"}) args.emplace_back(a);
    args.push_back(prefs_);
    ProgramRun run(args, {c.audio, "SDL_VIDEODRIVER=offscreen"});
    EXPECT_EQ(run.Wait(), 0) << c.audio;
    std::istringstream errors(run.Errors());
    int said = 0;
    for (std::string line; std::getline(errors, line);) {
      if (line == "no sound device: playing silently") ++said;
      else
        for (const char* word : {"ALSA", "sound", "audio", "Audio"})
          EXPECT_EQ(line.find(word), std::string::npos) << c.audio << ": " << line;
    }
    EXPECT_EQ(said, c.soundLines) << c.audio;
  }
}

}  // namespace
}  // namespace e2e
