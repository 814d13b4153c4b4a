// The real program under the automation driver, on the routine demo scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ProgramRun.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Talks to the real program the way a person at a console would: it sends one command line, reads
// one answer and compares the two as text. The fixture gives each test its own temporary directory
// and store path, starts a headless run on the demo scene, and tears both down afterwards. A run
// keeps its state from command to command, so the lines of a table depend on the ones above them
// and can't be reordered freely. Game time moves by explicit step commands, which lets the tests
// name exact counts and positions. The tests at the end do without the fixture and check exit
// status and printed text instead.
class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's in place, so this must be a writable array and
    // not a pointer to a literal.
    char dirTemplate[] = "/tmp/moonbroom-driver-XXXXXX";
    // A fatal failure in SetUp makes gtest skip the test body, so no program is started with an
    // empty directory path.
    ASSERT_TRUE(mkdtemp(dirTemplate));
    dir_ = dirTemplate;
    // Only the path is made here, not the file. A test can therefore put its own file there before
    // it calls Start.
    prefs_ = (dir_ / "progress.sqlite").string();
  }
  void TearDown() override {
    // The run goes first because its program was told to keep its store inside the directory
    // removed next.
    game_.reset();
    fs::remove_all(dir_);
  }
  // The reference points into game_, so a second Start leaves the earlier one dangling. The new
  // run is also constructed before the assignment destroys the old one. A test that starts twice
  // must first see the old program exit with Wait, or two programs would share one store.
  ProgramRun& Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--drive", "--scene", "DemoRoutines", "--prefs", prefs_};
    args.insert(args.end(), extra.begin(), extra.end());
    game_ = std::make_unique<ProgramRun>(Program::WithDemos, args);
    return *game_;
  }
  // Sends each command and expects its answer.
  void Expect(ProgramRun& game, const std::vector<std::pair<std::string, std::string>>& talk) {
    // EXPECT lets the talk go on after a mismatch, so one wrong answer can bring further failures
    // below it; the first one reported is the one to read. Answers must match whole, spaces
    // included.
    for (const auto& [command, answer] : talk) EXPECT_EQ(game.Send(command), answer) << "command: " << command;
  }

  fs::path dir_;
  std::string prefs_;
  // Holds the latest run only; null until Start is called.
  std::unique_ptr<ProgramRun> game_;
};

TEST_F(DriverTest, SequencesRunInGameTimeAndRealTime) {
  ProgramRun& game = Start();
  // Both counts follow from the summed steps. At 1.25 s there are 2 blinks and 1 whole real
  // second, and the lamp has moved 2 x 0.25 = 0.5 along x. At 1.75 s the third blink has switched
  // the lamp off. Two paused seconds bring real time to 3.75, hence 3 ticks with still 3 blinks.
  // After Stop neither count moves. Slow has an interval of 2, so 2.1 s gives it one blink.
  Expect(game, {
                   {"scene", "ok DemoRoutines"},
                   {"step 1.25", "ok"},
                   {"get Demo RoutineDemo Blinks", "ok 2"},
                   {"get Demo RoutineDemo RealTicks", "ok 1"},
                   {"get Demo RoutineDemo Target.active", "ok true"},
                   {"pos Demo/Lamp", "ok 0.5 1 0"},
                   {"step 0.5", "ok"},
                   {"active Demo/Lamp", "ok false"},
                   // Paused: the blinks stop, the real seconds go on.
                   {"call Demo RoutineDemo SetSpeed 0", "ok"},
                   {"timescale", "ok 0"},
                   {"step 2", "ok"},
                   {"get Demo RoutineDemo Blinks", "ok 3"},
                   {"get Demo RoutineDemo RealTicks", "ok 3"},
                   {"call Demo RoutineDemo SetSpeed 1", "ok"},
                   {"call Demo RoutineDemo Stop", "ok"},
                   {"step 2", "ok"},
                   {"get Demo RoutineDemo Blinks", "ok 3"},
                   {"get Demo RoutineDemo RealTicks", "ok 3"},
                   // Slow has no sequence of its own until one is started by name.
                   {"get Slow RoutineDemo Blinks", "ok 0"},
                   {"start Slow RoutineDemo Blink", "ok"},
                   {"step 2.1", "ok"},
                   {"get Slow RoutineDemo Blinks", "ok 1"},
                   {"active Slow/Lamp", "ok false"},
               });
}

// Each set is read back with no step between, so the answer is the written value and not one the
// running sequence has changed.
TEST_F(DriverTest, FieldsReadAndWriteThroughTheirDescriptions) {
  ProgramRun& game = Start();
  // Writing Partner.Interval through Demo and reading 4 from Slow itself proves that the dots lead
  // to the same object, not to a copy. Positions are in world space: Slow stands at 3 0 0 and its
  // lamp 0 1 0 from it, which gives 3 1 0. An empty reference prints as none, but following a dot
  // from it is an error.
  Expect(game, {
                   {"set Demo RoutineDemo Blinks 7", "ok"},
                   {"get Demo RoutineDemo Blinks", "ok 7"},
                   {"set Demo RoutineDemo Interval 0.25", "ok"},
                   {"get Demo RoutineDemo Interval", "ok 0.25"},
                   {"set Demo RoutineDemo AutoStart false", "ok"},
                   {"get Demo RoutineDemo AutoStart", "ok false"},
                   {"set Demo RoutineDemo Nudge 1 2.5 -3", "ok"},
                   {"get Demo RoutineDemo Nudge", "ok 1 2.5 -3"},
                   {"get Demo RoutineDemo enabled", "ok true"},
                   // References print as paths and are followed by dots.
                   {"get Demo RoutineDemo Target", "ok Demo/Lamp"},
                   {"get Demo RoutineDemo Partner", "ok Slow:RoutineDemo"},
                   {"get Demo RoutineDemo Partner.Interval", "ok 2"},
                   {"set Demo RoutineDemo Partner.Interval 4", "ok"},
                   {"get Slow RoutineDemo Interval", "ok 4"},
                   {"get Demo RoutineDemo Partner.Target.activeInHierarchy", "ok true"},
                   {"get Demo RoutineDemo Partner.position", "ok 3 0 0"},
                   {"set Demo RoutineDemo Target Slow/Lamp", "ok"},
                   {"get Demo RoutineDemo Target.name", "ok Lamp"},
                   {"get Demo RoutineDemo Target.position", "ok 3 1 0"},
                   {"set Demo RoutineDemo Target none", "ok"},
                   {"get Demo RoutineDemo Target", "ok none"},
                   {"get Demo RoutineDemo Target.name", "error RoutineDemo.Target is none"},
               });
}

// These fields belong to the object, yet they are reached through one of its components, so an
// object without that component answers an error even for its name.
TEST_F(DriverTest, EveryObjectAnswersItsPseudoFields) {
  ProgramRun& game = Start();
  // The lamp is read while Slow still has rotation 0 and scale 1, so its place is the plain sum 1
  // 2 0 + 0 1 0 = 1 3 0. Once renamed, the object answers to its new name, quoted because of the
  // space. Switched off, it is still found by path, and its lamp counts as inactive along with it.
  Expect(game, {
                   {"get Slow/Lamp RoutineDemo name", "error 'Slow/Lamp' has no RoutineDemo"},
                   {"get Slow RoutineDemo name", "ok Slow"},
                   {"get Slow RoutineDemo tag", "ok Demo"},
                   {"get Slow RoutineDemo position", "ok 3 0 0"},
                   {"get Slow RoutineDemo rotation", "ok 0"},
                   {"get Slow RoutineDemo scale", "ok 1 1 1"},
                   {"set Slow RoutineDemo position 1 2 0", "ok"},
                   {"pos Slow/Lamp", "ok 1 3 0"},
                   {"set Slow RoutineDemo rotation 90", "ok"},
                   {"get Slow RoutineDemo rotation", "ok 90"},
                   {"set Slow RoutineDemo scale 2 2 1", "ok"},
                   {"get Slow RoutineDemo scale", "ok 2 2 1"},
                   {"set Slow RoutineDemo name \"Slow one\"", "ok"},
                   {"get \"Slow one\" RoutineDemo name", "ok Slow one"},
                   {"set \"Slow one\" RoutineDemo tag Sleepy", "ok"},
                   {"count tag Sleepy", "ok 1"},
                   {"set \"Slow one\" RoutineDemo active false", "ok"},
                   {"get \"Slow one\" RoutineDemo activeInHierarchy", "ok false"},
                   {"active \"Slow one/Lamp\"", "ok false"},
                   {"get \"Slow one\" RoutineDemo active", "ok false"},
               });
}

// Unlike a path, an @ address and the counts pass over inactive objects. Switching Demo off moves
// the address on to Slow and takes Demo's lamp out of the tag count too, as a child of an inactive
// parent is inactive. With both off there is nothing left to find.
TEST_F(DriverTest, TypeAddressesFindTheFirstActiveHolder) {
  ProgramRun& game = Start();
  Expect(game, {
                   {"get @RoutineDemo RoutineDemo name", "ok Demo"},
                   {"pos @RoutineDemo/Lamp", "ok 0 1 0"},
                   {"count type RoutineDemo", "ok 2"},
                   {"count tag Demo", "ok 2"},
                   {"count tag Lamp", "ok 2"},
                   {"set Demo RoutineDemo active false", "ok"},
                   {"get @RoutineDemo RoutineDemo name", "ok Slow"},
                   {"count type RoutineDemo", "ok 1"},
                   {"count tag Lamp", "ok 1"},
                   {"set Slow RoutineDemo active false", "ok"},
                   {"get @RoutineDemo RoutineDemo name", "error no active object holds a RoutineDemo"},
               });
}

TEST_F(DriverTest, ClassWideFieldsReadAndWrite) {
  ProgramRun& game = Start();
  // The first 2 matches the two RoutineDemo holders in the scene. Both refused writes, a word for
  // an int and a value without '=', must leave the 5 in place.
  Expect(game, {
                   {"static RoutineDemo Instances", "ok 2"},
                   {"static RoutineDemo Instances = 5", "ok"},
                   {"static RoutineDemo Instances", "ok 5"},
                   {"static RoutineDemo Instances = many", "error RoutineDemo.Instances: expected an int"},
                   {"static RoutineDemo Instances 6", "error expected '=' before the value"},
                   {"static RoutineDemo Instances", "ok 5"},
                   {"static RoutineDemo Nothing", "error RoutineDemo has no class-wide field 'Nothing'"},
                   {"static Nobody Instances", "error unknown type 'Nobody'"},
               });
}

// Old and new scene share a name, so the scene command can't tell them apart. The 9 written into
// Blinks can: it is still there after load answers ok, and gone after one short step.
TEST_F(DriverTest, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  ProgramRun& game = Start();
  // Instances is class-wide and outlives a scene. Reading 2 and not 4 after the reload shows that
  // the old scene's two objects are no longer counted.
  Expect(game, {
                   {"set Demo RoutineDemo Blinks 9", "ok"},
                   {"load DemoRoutines", "ok"},
                   {"get Demo RoutineDemo Blinks", "ok 9"},
                   {"step 0.0167", "ok"},
                   {"get Demo RoutineDemo Blinks", "ok 0"},
                   {"scene", "ok DemoRoutines"},
                   {"static RoutineDemo Instances", "ok 2"},
               });
}

// First puts the run in a known state, then sends lines that must each be refused, then reads back
// the values those lines aimed at.
TEST_F(DriverTest, BadCommandsAnswerAnErrorAndChangeNothing) {
  ProgramRun& game = Start();
  // Interval is moved off its starting value, so the check at the end catches a scene reset as
  // well as a bad write.
  Expect(game, {{"step 0.5", "ok"}, {"set Demo RoutineDemo Interval 0.75", "ok"}});
  // Many entries are near misses of valid commands. Blink is a sequence and goes with start, Stop
  // is a plain method and goes with call, so each is tried the wrong way round. Partner needs an
  // object holding a RoutineDemo, which Demo/Lamp lacks. activeInHierarchy can be read but not
  // set. When a command is added to the driver, its wrong forms belong here, with a matching read
  // in the table below if it changes state.
  const char* const bad[] = {
      "",
      "frobnicate",
      "step",
      "step -1",
      "step soon",
      "step 1 2",
      "step 100000",
      "scene now",
      "load NoSuchScene",
      "get Demo",
      "get Nowhere RoutineDemo Blinks",
      "get Demo Nonsense Blinks",
      "get Demo RoutineDemo Nothing",
      "get Demo RoutineDemo Interval.x",
      "get Demo RoutineDemo Target..name",
      "get Demo RoutineDemo Blinks extra",
      "get \"Demo RoutineDemo Blinks",
      "set Demo RoutineDemo Blinks",
      "set Demo RoutineDemo Blinks lots",
      "set Demo RoutineDemo Interval fast",
      "set Demo RoutineDemo AutoStart maybe",
      "set Demo RoutineDemo Nudge 1",
      "set Demo RoutineDemo Target Nowhere",
      "set Demo RoutineDemo Partner Demo/Lamp",
      "set Demo RoutineDemo activeInHierarchy false",
      "set Demo RoutineDemo active yes",
      "call Demo RoutineDemo Nothing",
      "call Demo RoutineDemo Blink",
      "call Demo RoutineDemo SetSpeed",
      "call Demo RoutineDemo SetSpeed fast",
      "call Demo RoutineDemo Stop now",
      "start Demo RoutineDemo Stop",
      "start Demo/Lamp RoutineDemo Blink",
      "count",
      "count things Demo",
      "count type Nonsense",
      "pos",
      "active Nowhere",
      "text Demo",
      "pref",
      "pref get",
      "pref peek Coins",
      "pref set Coins",
      "pref set Coins int",
      "pref set Coins number 3",
      "pref set Coins int three",
      "pref get NeverStored",
      "timescale fast",
      "timescale 101",
      "clock set tomorrow",
      "clock add",
      "clock add soon",
      "clock rewind",
      "log please",
      "finger sideways 1 2 3",
      "finger down one 2 3",
      "key sideways Space",
      "shot picture.jpg",
      "press Nowhere",
      "ads b-fill maybe",
      "ads weather sunny",
      "ads cap sometimes",
      "quit now",
  };
  for (const char* line : bad) {
    // Even the empty line must get an answer; without one, each later answer would be paired with
    // the wrong command.
    std::string answer = game.Send(line);
    // rfind with position 0 can match only at the start, so this is a prefix test. The wording
    // after "error " is left open here.
    EXPECT_EQ(answer.rfind("error ", 0), 0u) << "command: '" << line << "' answered: " << answer;
  }
  // Blinks at 0 also shows that none of the refused steps ran time on, and the missing Coins that
  // no malformed pref set stored anything.
  Expect(game, {
                   {"scene", "ok DemoRoutines"},
                   {"get Demo RoutineDemo Blinks", "ok 0"},
                   {"get Demo RoutineDemo Interval", "ok 0.75"},
                   {"get Demo RoutineDemo Target", "ok Demo/Lamp"},
                   {"get Demo RoutineDemo Partner", "ok Slow:RoutineDemo"},
                   {"get Demo RoutineDemo Nudge", "ok 0.25 0 0"},
                   {"timescale", "ok 1"},
                   {"pref has Coins", "ok false"},
                   {"active Demo", "ok true"},
               });
}

TEST_F(DriverTest, WindowCommandsWorkHeadless) {
  ProgramRun& game = Start();
  // Lies in the test's directory, so TearDown removes it, and has no spaces, so the command needs
  // no quotes.
  const std::string shot = (dir_ / "frame.png").string();
  Expect(game, {
                   {"finger down 1 480 320", "ok"},
                   {"finger up 1 480 320", "ok"},
                   {"key down space", "ok"},
                   {"key up space", "ok"},
                   {"press Nowhere/AtAll", "error no object at 'Nowhere/AtAll'"},
                   {"shot " + shot, "ok"},
               });
  EXPECT_TRUE(fs::exists(shot));
  // The size rules out an empty or barely begun file. file_size throws if the file is missing,
  // which gtest reports as a failure of its own.
  EXPECT_GT(fs::file_size(shot), 1000u);
}

// The block ends the first reference's scope before the second Start makes it invalid. Waiting for
// the exit matters too, since the second run opens the same store.
TEST_F(DriverTest, PreferencesSurviveARestart) {
  {
    ProgramRun& game = Start();
    // An unquoted string takes the rest of the line; quotes keep the leading spaces of Motto. Its
    // newline travels as a backslash and an n both ways, so an answer stays on one line.
    Expect(game, {
                     {"pref has Coins", "ok false"},
                     {"pref set Coins int 120", "ok"},
                     {"pref set Volume float 0.5", "ok"},
                     {"pref set Witch string Hazel the Brave", "ok"},
                     {"pref set Motto string \"  two\\nlines\"", "ok"},
                     {"pref get Coins", "ok 120"},
                     {"pref has Coins", "ok true"},
                     {"quit", "ok"},
                 });
    EXPECT_EQ(game.Wait(), 0);
  }
  ProgramRun& again = Start();
  // "ok   two" has three spaces: one after ok and two of the value's own. The last pair shows that
  // a stored int can be replaced by a string under the same key.
  Expect(again, {
                    {"pref get Coins", "ok 120"},
                    {"pref get Volume", "ok 0.5"},
                    {"pref get Witch", "ok Hazel the Brave"},
                    {"pref get Motto", "ok   two\\nlines"},
                    {"pref set Coins string many", "ok"},
                    {"pref get Coins", "ok many"},
                });
}

TEST_F(DriverTest, ADamagedProgressFileIsSetAsideAndReported) {
  { std::ofstream(prefs_) << "this is not a database, just words"; }
  // The temporary stream above is closed at the end of its statement, so the bad bytes are on disk
  // before the program opens the store.
  ProgramRun& game = Start();
  // Reading the log empties it, so the text is kept here for both checks; the next log below
  // answers a bare ok.
  std::string log = game.Send("log");
  EXPECT_EQ(log.rfind("ok ", 0), 0u) << log;
  EXPECT_NE(log.find("damaged"), std::string::npos) << log;
  Expect(game, {{"log", "ok"}, {"pref has Coins", "ok false"}, {"quit", "ok"}});
  EXPECT_EQ(game.Wait(), 0);
  // Counts the names that start with the set-aside prefix, whatever follows it. Exactly one is
  // wanted: none would mean the player's file was lost, two that it was set aside twice.
  int asides = 0;
  for (const auto& entry : fs::directory_iterator(dir_))
    asides += entry.path().filename().string().rfind("progress.sqlite.damaged-", 0) == 0;
  EXPECT_EQ(asides, 1);
}

TEST_F(DriverTest, TheLocalClockIsSetAndAdvanced) {
  // The date and time form one argument, space included, as each vector element is passed whole.
  ProgramRun& game = Start({"--clock", "2024-02-28 23:59:30"});
  // 2024 is a leap year, so 60 s after 23:59:30 on 28 February is 00:00:30 on the 29th, not 1
  // March. A step moves this clock too, by its own length, and a negative add moves it back.
  Expect(game, {
                   {"clock", "ok 2024-02-28 23:59:30"},
                   {"clock add 60", "ok"},
                   {"clock", "ok 2024-02-29 00:00:30"},
                   {"step 1", "ok"},
                   {"clock", "ok 2024-02-29 00:00:31"},
                   {"clock set 2025-01-01 08:00:00", "ok"},
                   {"clock add -3600", "ok"},
                   {"clock", "ok 2025-01-01 07:00:00"},
               });
}

TEST_F(DriverTest, QuitAndTheEndOfInputBothExitWithZero) {
  ProgramRun& game = Start();
  EXPECT_EQ(game.Send("quit"), "ok");
  EXPECT_EQ(game.Wait(), 0);
  // This run is never sent quit, so it has to exit with 0 because its input ends. From here on the
  // reference game is invalid.
  ProgramRun& other = Start();
  EXPECT_EQ(other.Send("step 0.1"), "ok");
  EXPECT_EQ(other.Wait(), 0);
}

TEST(ProgramExit, BadInputStopsTheProgramWithAClearMessage) {
  // Points the program at a fixture asset tree through its environment; only the case that lists
  // it is affected.
  const std::string broken = std::string("MOONBROOM_ASSETS=") + MOONBROOM_TEST_FIXTURES + "/broken_assets";
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int status;
    std::vector<std::string> said;  // each appears in standard error
    // Last and defaulted, so most cases can leave it out. A case that does need it must spell out
    // the lists before it, even empty ones.
    Program program = Program::Game;
  };
  // Status 2 covers both bad options and bad data. The DemoRoutines case is the counterpart that
  // must succeed, with no text to look for. 1e18 and 1e300 are valid numbers but lie far above the
  // limit of 1000000, so they test the range and not the parsing.
  const Case cases[] = {
      {{"--headless", "--bogus"}, {}, 2, {"unknown option --bogus", "Usage: moonbroom"}},
      {{"--headless", "--seed"}, {}, 2, {"--seed: needs a value", "Usage: moonbroom"}},
      {{"--headless", "--scene", "Broken", "--prefs", "/tmp/moonbroom-e2e-broken.sqlite"},
       {broken},
       2,
       {"BadLamp.json", "BadLamp/Bulb", "RoutineDemo.Interval"},
       Program::WithDemos},
      {{"--headless", "--scene", "NoSuchScene", "--prefs", "/tmp/moonbroom-e2e-broken.sqlite"},
       {},
       2,
       {"no scene named 'NoSuchScene'"}},
      {{"--headless", "--scene", "DemoRoutines", "--seconds", "0.5", "--prefs", "/tmp/moonbroom-e2e-broken.sqlite"},
       {},
       0,
       {},
       Program::WithDemos},
      {{"--headless", "--seconds", "1e18"}, {}, 2, {"--seconds: expected a number of seconds from 0 to 1000000"}},
      {{"--headless", "--screenshot", "/tmp/moonbroom-e2e-never.png", "--at", "1e300"},
       {},
       2,
       {"--at: expected a number of seconds from 0 to 1000000"}},
  };
  for (const Case& c : cases) {
    ProgramRun run(c.program, c.args, c.env);
    // The label is the second argument, so each case needs at least two. The three --scene cases
    // share a label; their missing text tells them apart.
    EXPECT_EQ(run.Wait(), c.status) << c.args[1];
    // Read after Wait, when the program has exited and can write no more.
    std::string errors = run.Errors();
    for (const std::string& s : c.said) EXPECT_NE(errors.find(s), std::string::npos) << s << " not in: " << errors;
  }
  // These runs have no fixture directory to clean up after them. remove only returns false when
  // the file isn't there, so it doesn't matter whether a case created it.
  std::filesystem::remove("/tmp/moonbroom-e2e-broken.sqlite");
}

// Usage that was asked for goes to standard output with status 0, while after a bad option it is
// looked for in standard error with status 2.
TEST(ProgramExit, HelpPrintsUsageAndExitsWithZero) {
  ProgramRun run({"--help"});
  std::string out = run.RestOfOutput();
  EXPECT_EQ(run.Wait(), 0);
  EXPECT_NE(out.find("--drive"), std::string::npos) << out;
}

}  // namespace
}  // namespace e2e
