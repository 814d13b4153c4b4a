// The real program when the player leaves its window: play waits on the
// pause panel until the player resumes it there, and the menu's music rests
// while they are away.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/MenuFixture.h"

namespace {

using e2e::MenuFixture;

const std::string kPause = "PlayCanvas/PausePanel";
const std::string kPlayPanel = "PlayCanvas/PlayPanel";
const std::string kMusic = "SoundManager/Music AudioSource isPlaying";

class LeavingTheWindowTest : public MenuFixture {
 protected:
  void Play() {
    ASSERT_EQ(Send("load PlayZone"), "ok");
    Step(1.5);
  }
  void ExpectPaused(const char* when) {
    EXPECT_TRUE(Shown(kPause)) << when;
    EXPECT_FALSE(Shown(kPlayPanel)) << when;
    EXPECT_EQ(Send("timescale"), "ok 0") << when;
  }
};

TEST_F(LeavingTheWindowTest, PlayPausesWhenTheWindowIsLeftAndGoesOnOnlyFromThePausePanel) {
  Start();
  Play();
  ASSERT_TRUE(Shown(kPlayPanel));
  ASSERT_EQ(Send("focus lost"), "ok");
  ExpectPaused("at once");
  EXPECT_EQ(Send("focus"), "ok lost");
  Step(6);
  ExpectPaused("while away");
  ASSERT_EQ(Send("focus gained"), "ok");
  Step(1);
  ExpectPaused("back, before the player chose");
  ASSERT_EQ(Press(kPause + "/Window/ResumeButton"), "ok");
  EXPECT_TRUE(Shown(kPlayPanel));
  EXPECT_EQ(Send("timescale"), "ok 1");
  // Already paused by hand: leaving changes nothing, coming back resumes nothing.
  ASSERT_EQ(Press(kPlayPanel + "/PauseButton"), "ok");
  ASSERT_EQ(Send("focus lost"), "ok");
  ASSERT_EQ(Send("focus gained"), "ok");
  ExpectPaused("paused by hand");
}

TEST_F(LeavingTheWindowTest, ALevelThatComesUpWhileThePlayerIsAwayWaitsOnThePausePanel) {
  Start();
  ASSERT_EQ(Send("focus lost"), "ok");
  Play();
  ExpectPaused("a level loaded while away");
}

TEST_F(LeavingTheWindowTest, TheMenuMusicRestsWhileThePlayerIsAway) {
  Start();
  ASSERT_EQ(Get(kMusic), "true");
  ASSERT_EQ(Send("focus lost"), "ok");
  Step(0.5);
  EXPECT_EQ(Get(kMusic), "false");
  ASSERT_EQ(Send("focus lost"), "ok");  // a second report changes nothing
  ASSERT_EQ(Send("focus gained"), "ok");
  Step(0.5);
  EXPECT_EQ(Get(kMusic), "true");
  EXPECT_EQ(Send("focus sideways"), "error focus: expected gained or lost, not 'sideways'");
}

}  // namespace
