// The real program teaches the first flight: three hints, each leaving once
// the player has done it, stored once all are done so they never return.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/MenuFixture.h"

namespace {

using e2e::MenuFixture;

const std::string kHints = "PlayCanvas/Hints";

class FlightHintsTest : public MenuFixture {
 protected:
  void Play() {
    ASSERT_EQ(Send("load PlayZone"), "ok");
    Step(1);
  }
  // The hint on screen, if any.
  std::string Hint() { return Shown(kHints) && Get(kHints + " Text enabled") == "true" ? Text(kHints) : "<none>"; }
  void Finger(const std::string& phase, int x, int y) {
    ASSERT_EQ(Send("finger " + phase + " 0 " + std::to_string(x) + " " + std::to_string(y)), "ok");
  }
};

TEST_F(FlightHintsTest, EachHintLeavesOnceDoneAndAllDoneNeverReturn) {
  Start();
  ASSERT_EQ(Pref("HintsShown"), "No");  // a first-run default
  Play();
  EXPECT_EQ(Hint(), "Hold to fire");
  Step(3);
  EXPECT_EQ(Hint(), "Hold to fire") << "stays until the player fires";

  // The finger goes down on the hint itself: it is no target, so she fires.
  Finger("down", 960, 1030);
  Step(2);
  EXPECT_EQ(Send("timescale"), "ok 1");
  EXPECT_EQ(Hint(), "Drag to steer");
  Step(2);
  EXPECT_EQ(Hint(), "Drag to steer") << "holding still steers nothing";
  Finger("move", 960, 700);
  Step(0.5);
  Finger("move", 1100, 600);
  Step(2);
  EXPECT_EQ(Hint(), "Let go to slow time");
  EXPECT_EQ(Pref("HintsShown"), "No") << "not all done yet";

  // Paused, no hint shows; back in play it is there again.
  ASSERT_EQ(Press("PlayCanvas/PlayPanel/PauseButton"), "ok");
  EXPECT_EQ(Hint(), "<none>");
  ASSERT_EQ(Press("PlayCanvas/PausePanel/Window/ResumeButton"), "ok");
  Step(0.1);
  EXPECT_EQ(Hint(), "Let go to slow time");

  Finger("up", 1100, 600);
  Step(2);
  EXPECT_EQ(Send("timescale"), "ok 0.5");
  EXPECT_EQ(Hint(), "<none>");
  EXPECT_EQ(Pref("HintsShown"), "Yes");

  Play();
  EXPECT_EQ(Hint(), "<none>") << "the next level has none";
}

TEST_F(FlightHintsTest, HintsLeftUndoneStartAgainWithTheNextLevel) {
  Start();
  Play();
  Finger("down", 960, 900);
  Step(2);
  ASSERT_EQ(Hint(), "Drag to steer");
  Finger("up", 960, 900);
  Play();
  EXPECT_EQ(Hint(), "Hold to fire");
  EXPECT_EQ(Pref("HintsShown"), "No");
}

}  // namespace
