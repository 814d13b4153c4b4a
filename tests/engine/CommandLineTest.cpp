/*
 * Checks how a list of arguments turns into either the options for a run or a status to stop with.
 * Every case goes through one helper, which gives the parser fresh options and two string streams
 * and returns all the results together. An empty status means that the program goes on with the
 * options. A request for help gives 0 and writes to the output stream alone, while a bad argument
 * gives 2 and writes its reason and the usage to the error stream alone.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/app/CommandLine.h"

namespace engine {
namespace {

struct Parsed {
  std::optional<int> status;
  AppOptions options;
  std::string out, err;
};

// The arguments come without the program's name, so an empty list is a start without options.
Parsed Parse(std::vector<std::string> args) {
  Parsed p;
  std::ostringstream out, err;
  p.status = CommandLine::Parse(args, p.options, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(CommandLine, DefaultsRunTheWindowedGameOnTheMainZone) {
  Parsed p = Parse({});
  // Tests that no status is present. A status of 0 would count as true here, so success with an
  // exit is told apart from going on.
  EXPECT_FALSE(p.status);
  EXPECT_FALSE(p.options.headless);
  EXPECT_FALSE(p.options.drive);
  EXPECT_FALSE(p.options.seed);
  EXPECT_FALSE(p.options.clock);
  EXPECT_EQ(p.options.scene, "MainZone");
  EXPECT_TRUE(p.options.prefsPath.empty());
}

// Mixes both ways to give a value, "--seed 42" and "--scene=PlayZone". The --at option is accepted
// here because --screenshot is given too.
TEST(CommandLine, ReadsEveryFlag) {
  Parsed p = Parse({"--headless", "--seed", "42", "--prefs", "/tmp/p.sqlite", "--clock", "2024-03-05 06:07:08",
                    "--scene=PlayZone", "--seconds", "2.5", "--window", "960x640", "--fullscreen", "--screenshot",
                    "out.png", "--at", "1.5", "--autoplay"});
  ASSERT_FALSE(p.status) << p.err;
  const AppOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.prefsPath, "/tmp/p.sqlite");
  // Must hold before the clock is dereferenced below.
  ASSERT_TRUE(o.clock);
  EXPECT_EQ(o.clock->ToString(), "2024-03-05 06:07:08");
  EXPECT_EQ(o.scene, "PlayZone");
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.windowWidth, 960);
  EXPECT_EQ(o.windowHeight, 640);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.screenshot, "out.png");
  EXPECT_EQ(o.screenshotAt, 1.5);
  EXPECT_TRUE(o.autoplay);
}

TEST(CommandLine, HelpPrintsUsageAndStopsWithZero) {
  // The second list shows that help is also honoured after another valid option.
  for (auto args : {std::vector<std::string>{"--help"}, {"--headless", "-h"}}) {
    Parsed p = Parse(args);
    EXPECT_EQ(p.status, 0);
    EXPECT_NE(p.out.find("Usage: moonbroom"), std::string::npos);
    EXPECT_TRUE(p.err.empty());
  }
}

TEST(CommandLine, BadArgumentsPrintTheReasonAndUsageAndStopWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string reason;
  };
  // Some rows lie close to valid input: month 13 has the right shape, "12abc" begins with a
  // number, and "--prefs --headless" shows that an option is not taken as the value of the one
  // before it.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--seed"}, "--seed: needs a value"},
      {{"--seed", "-3"}, "--seed: expected a whole number"},
      {{"--seed", "12abc"}, "--seed: expected a whole number"},
      {{"--prefs", "--headless"}, "--prefs: needs a value"},
      {{"--scene="}, "--scene: needs a value"},
      {{"--clock", "2024-13-01 00:00:00"}, "--clock: expected"},
      {{"--clock", "yesterday"}, "--clock: expected"},
      {{"--seconds", "-1"}, "--seconds: expected a number of seconds"},
      {{"--seconds", "nan"}, "--seconds: expected a number of seconds"},
      {{"--window", "960"}, "--window: expected WIDTHxHEIGHT"},
      {{"--window", "0x640"}, "--window: expected WIDTHxHEIGHT"},
      {{"--screenshot", "shot.jpg"}, "--screenshot: expected a FILE.png"},
      {{"--at", "2"}, "--at: needs --screenshot"},
      {{"--headless=yes"}, "--headless: takes no value"},
      {{"--headless", "--headless"}, "--headless: given twice"},
      {{"--headless", "--drive", "--seconds", "3"}, "--seconds: cannot be used with --drive"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.args);
    // Labels a failure with the first two arguments at most, so the last row appears as
    // "--headless --drive".
    std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(p.status, 2) << shown;
    EXPECT_NE(p.err.find(c.reason), std::string::npos) << shown << " gave: " << p.err;
    EXPECT_NE(p.err.find("Usage: moonbroom"), std::string::npos) << shown;
    EXPECT_TRUE(p.out.empty()) << shown;
  }
}

}  // namespace
}  // namespace engine
