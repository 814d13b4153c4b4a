// Game time, fixed steps, delayed calls and timed sequences.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "tests/engine/CoreTestTypes.h"

using namespace engine;
using enginetest::Events;
using enginetest::Recorder;

namespace {

// Sixty of these make a second. The sum of many is not exact, so the tests place their checks
// clear of a deadline, such as at 0.95 and 1.05 s for a delay of 1 s.
constexpr double kFrame = 1.0 / 60;

// Each test gets a new world holding one active object "A", whose recorder has already had its
// first frame.
class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    enginetest::ClearEvents();
    go = &world.CreateObject("A");
    rec = go->AddComponent<Recorder>();
    world.Frame(kFrame);  // Start
    // The event log lives outside the world. It is cleared first to drop what the previous test
    // left, and again here to drop what creation and the first frame wrote.
    enginetest::ClearEvents();
  }
  void Run(double seconds) {
    // Rounding matters: a quotient a hair below 27 would be cut to 26 frames by a plain cast. Half
    // a frame or less gives no frame at all.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) world.Frame(kFrame);
  }
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(Events().begin(), Events().end(), event));
  }
  World world;
  GameObject* go = nullptr;
  Recorder* rec = nullptr;
};

TEST_F(TimeTest, FixedStepsFollowTheTimeScaleAndUpdateAlwaysRuns) {
  // Fifty steps a second means a step of 0.02 s of game time. Leftover time is carried from frame
  // to frame, so a count may be off by one at either end.
  struct Case {
    float scale;
    int fixedPerSecond;
  } cases[] = {{1, 50}, {0.5f, 25}, {0, 0}};
  for (auto c : cases) {
    world.SetTimeScale(c.scale);
    world.Frame(kFrame);  // the new scale is in force from this frame on
    rec->fixedUpdates = rec->updates = 0;
    Run(1.0);
    EXPECT_NEAR(rec->fixedUpdates, c.fixedPerSecond, 1) << "scale " << c.scale;
    EXPECT_EQ(rec->updates, 60) << "scale " << c.scale;
  }
}

TEST_F(TimeTest, ALongFrameIsCappedAtATenthOfASecond) {
  rec->fixedUpdates = 0;
  world.Frame(1.0);
  EXPECT_FLOAT_EQ(static_cast<float>(world.clock().deltaTime), 0.1f);
  // 0.1 s holds five steps of 0.02 s. Even with the 1/60 s left over from SetUp it comes to 0.1167
  // s, short of the 0.12 s a sixth step needs.
  EXPECT_EQ(rec->fixedUpdates, 5);
  EXPECT_DOUBLE_EQ(world.clock().unscaledDeltaTime, 1.0);
}

TEST_F(TimeTest, InvokeRunsInGameTimeAndNeverAtOnce) {
  // At scale 0.5 a delay of 1 s takes 2 s of frames, hence 1.9 and 2.1. A zero delay still waits
  // for the next frame, and a negative one acts like zero.
  struct Case {
    float scale;
    double delay;
    double runFor;
    int expected;
  } cases[] = {
      {1, 1.0, 0.95, 0}, {1, 1.0, 1.05, 1}, {0.5f, 1.0, 1.9, 0}, {0.5f, 1.0, 2.1, 1},
      {0, 1.0, 5.0, 0},  {1, 0.0, 0.0, 0},  {1, 0.0, kFrame, 1}, {1, -1.0, kFrame, 1},
  };
  for (auto c : cases) {
    // Drops the call a case left pending. The first case stops at 0.95 s, and its call would
    // otherwise fire during the second.
    rec->CancelInvoke();
    rec->ticks = 0;
    world.SetTimeScale(c.scale);
    world.Frame(kFrame);
    rec->Invoke("Tick", static_cast<float>(c.delay));
    Run(c.runFor);
    EXPECT_EQ(rec->ticks, c.expected) << "scale " << c.scale << " delay " << c.delay << " after " << c.runFor;
  }
}

TEST_F(TimeTest, RepeatingCallsRegisteredTwiceBothFireAndOneCancelStopsBoth) {
  rec->InvokeRepeating("Tock", 0.1f, 0.1f);
  rec->InvokeRepeating("Tock", 0.1f, 0.1f);
  Run(1.0);
  // Two registrations of ten calls a second each. The slack is for calls due right on a frame's
  // edge.
  EXPECT_NEAR(rec->tocks, 20, 2);
  EXPECT_TRUE(rec->IsInvoking("Tock"));
  rec->CancelInvoke("Tock");
  EXPECT_FALSE(rec->IsInvoking("Tock"));
  int before = rec->tocks;
  Run(1.0);
  EXPECT_EQ(rec->tocks, before);
}

TEST_F(TimeTest, CancelByNameLeavesOtherNamesAndOtherComponents) {
  // A second recorder on the same object shows that cancelling goes by component, not by object.
  auto* other = go->AddComponent<Recorder>();
  rec->Invoke("Tick", 0.5f);
  rec->Invoke("Tock", 0.5f);
  other->Invoke("Tick", 0.5f);
  rec->CancelInvoke("Tick");
  Run(1.0);
  EXPECT_EQ(rec->ticks, 0);
  EXPECT_EQ(rec->tocks, 1);
  EXPECT_EQ(other->ticks, 1);
}

TEST_F(TimeTest, DelayedCallsSurviveDeactivationAndDisabling) {
  rec->Invoke("Tick", 0.5f);
  rec->SetEnabled(false);
  go->SetActive(false);
  Run(1.0);
  EXPECT_EQ(rec->ticks, 1);
}

TEST_F(TimeTest, DelayedCallsEndWithTheirObject) {
  rec->InvokeRepeating("Tick", 0.1f, 0.1f);
  world.Destroy(*go);
  Run(1.0);
  // The recorder goes away with its object, so the check asks the world's list and does not touch
  // rec.
  EXPECT_EQ(world.invokes().size(), 0u);
}

TEST_F(TimeTest, SequenceRunsToItsFirstWaitWhenStarted) {
  rec->StartCoroutine("Waiter", Arg::Float(0.5f));
  // No frame has run yet: the start call itself carried the sequence to its first wait.
  EXPECT_EQ(Events(), (std::vector<std::string>{"A.WaitBegin"}));
  Run(0.45);
  EXPECT_EQ(Count("A.WaitEnd"), 0);
  Run(0.1);
  EXPECT_EQ(Count("A.WaitEnd"), 1);
}

TEST_F(TimeTest, GameWaitsFreezeAtScaleZeroButRealWaitsDoNot) {
  world.SetTimeScale(0);
  rec->StartCoroutine("Waiter", Arg::Float(0.5f));
  rec->StartCoroutine("RealWaiter", Arg::Float(0.5f));
  Run(2.0);
  EXPECT_EQ(Count("A.WaitEnd"), 0);
  EXPECT_EQ(Count("A.RealWaitEnd"), 1);
  world.SetTimeScale(1);
  // The whole half second is still to come here, since the two frozen seconds took nothing off the
  // game wait.
  Run(0.6);
  EXPECT_EQ(Count("A.WaitEnd"), 1);
}

TEST_F(TimeTest, NextFrameResumesAfterUpdatesBeforeLateUpdate) {
  rec->logUpdates = true;
  rec->StartCoroutine("FrameStepper");
  enginetest::ClearEvents();
  world.Frame(kFrame);
  EXPECT_EQ(Events(), (std::vector<std::string>{"A.Update", "A.Step", "A.LateUpdate"}));
}

TEST_F(TimeTest, SequencesStopByNameDeactivationAndDestruction) {
  struct Case {
    const char* what;
    std::function<void(Recorder&, GameObject&)> stop;
  } cases[] = {
      {"by name", [](Recorder& r, GameObject&) { r.StopCoroutine("FrameStepper"); }},
      {"all", [](Recorder& r, GameObject&) { r.StopAllCoroutines(); }},
      {"deactivation", [](Recorder&, GameObject& g) { g.SetActive(false); }},
  };
  // Each case has an object of its own, so a stop that failed shows up in that case's step count.
  for (auto& c : cases) {
    GameObject& g = world.CreateObject(c.what);
    auto* r = g.AddComponent<Recorder>();
    r->StartCoroutine("FrameStepper");
    r->StartCoroutine("FrameStepper");  // two of one name: both stop
    Run(0.1);
    c.stop(*r, g);
    int steps = r->steps;
    Run(0.1);
    g.SetActive(true);  // reactivation does not bring them back
    Run(0.1);
    EXPECT_EQ(r->steps, steps) << c.what;
  }
  GameObject& doomed = world.CreateObject("doomed");
  doomed.AddComponent<Recorder>()->StartCoroutine("FrameStepper");
  world.DestroyImmediate(doomed);
  Run(0.1);
  // The count covers the whole world, so zero also proves that the six sequences stopped in the
  // loop are gone.
  EXPECT_EQ(world.routines().running(), 0u);
}

TEST_F(TimeTest, DisablingTheComponentDoesNotStopItsSequences) {
  rec->StartCoroutine("FrameStepper");
  rec->SetEnabled(false);
  Run(0.1);
  // 0.1 s is six frames with one step in each; the limit leaves room for how the first and last
  // are counted.
  EXPECT_GT(rec->steps, 3);
}

TEST_F(TimeTest, StartingOnAnInactiveObjectDoesNothing) {
  go->SetActive(false);
  rec->StartCoroutine("FrameStepper");
  Run(0.1);
  EXPECT_EQ(rec->steps, 0);
}

TEST_F(TimeTest, ASequenceAwaitsANestedOneToItsEnd) {
  rec->StartCoroutine("Outer");
  EXPECT_EQ(Events(), (std::vector<std::string>{"A.OuterBegin", "A.InnerBegin"}));
  world.Frame(kFrame);
  // The inner sequence's end resumes the outer one at once, in the same frame and before
  // LateUpdate.
  EXPECT_EQ(Events(),
            (std::vector<std::string>{"A.OuterBegin", "A.InnerBegin", "A.InnerEnd", "A.OuterEnd", "A.LateUpdate"}));
}

// An ended sequence's place and frame are kept and handed to the next one
// started: that one must begin as new, with none of the old one's wait.
TEST_F(TimeTest, ASequenceStartedWhereAnEndedOneWasBeginsAsNew) {
  // The two ways to end leave different remains: a spent short wait, which could end the next one
  // early, and most of a 5 s wait, which could hold it back.
  struct Case {
    const char* how;
    std::function<void(Recorder&)> end;
  } cases[] = {
      {"ran out",
       [&](Recorder& r) {
         r.StartCoroutine("Waiter", Arg::Float(0.05f));
         Run(0.1);
       }},
      {"stopped mid-wait",
       [&](Recorder& r) {
         r.StartCoroutine("Waiter", Arg::Float(5));
         Run(0.05);
         r.StopCoroutine("Waiter");
         Run(0.05);
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    c.end(*rec);
    ASSERT_EQ(world.routines().running(), 0u);
    enginetest::ClearEvents();
    // Three rounds, so that a sequence also follows one that ran in the same way. The log is not
    // cleared between them, so the count grows by one each round.
    for (int again = 0; again < 3; ++again) {
      rec->StartCoroutine("Waiter", Arg::Float(0.5f));
      EXPECT_TRUE(world.routines().IsRunning(*rec, "Waiter"));
      Run(0.45);
      EXPECT_EQ(Count("A.WaitEnd"), again) << "its own wait, not the old one's";
      Run(0.1);
      EXPECT_EQ(Count("A.WaitEnd"), again + 1);
      EXPECT_FALSE(world.routines().IsRunning(*rec, "Waiter"));
    }
    rec->StartCoroutine("FrameStepper");  // a frame of another size
    int steps = rec->steps;
    Run(0.1);
    EXPECT_GT(rec->steps, steps);
    rec->StopAllCoroutines();
    // One frame, so that the stopped sequence is gone before the next case begins.
    Run(kFrame);
  }
}

TEST_F(TimeTest, TimeReadsTheStartOfTheFrame) {
  world.SetTimeScale(0.5f);
  double before = world.clock().time;
  world.Frame(kFrame);
  // The scale set just before the frame already counts in it: 1/60 s at half speed adds 1/120 s.
  EXPECT_NEAR(world.clock().time - before, kFrame * 0.5, 1e-9);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

}  // namespace
