/*
 * Runs tweens in a real world: a test makes objects, starts tweens on them, steps the world frame
 * by frame and compares positions, text or callback counts with values worked out by hand. The
 * usual step is 1/16 s, so after n frames a one-second tween stands at exactly n/16. Ease curves,
 * path curves and rich text are also checked directly, without a world. The later tests let
 * sequences await tweens, which fixes the order in which a frame resumes sequences and advances
 * tweens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Describe.h"
#include "engine/core/World.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathCurve.h"
#include "engine/tween/RichTextReveal.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/WaitForTween.h"
#include "tests/demos/DemoScenes.h"
#include "tests/demos/TweenDemo.h"

namespace tweentest {

// Counts its by-name completion calls.
class TweenProbe : public engine::Behaviour {
  MOONBROOM_COMPONENT(TweenProbe)
 public:
  void Arrived() { ++arrivals; }
  int arrivals = 0;
};

// By-name calls, from OnComplete as well as from Invoke, find the method through this entry.
// Without it "Arrived" would be as unknown as the "NoSuchMethod" used below.
MOONBROOM_DESCRIBE(TweenProbe, engine::Behaviour) { type.method("Arrived", &TweenProbe::Arrived); }

}  // namespace tweentest

namespace engine {
namespace {

using tweentest::TweenProbe;

// Binary fractions, so tween clocks land exactly on cycle boundaries.
constexpr double kStep = 0.0625;

void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class TweenTest : public ::testing::Test {
 protected:
  // The fixed seed makes random draws repeat from run to run. Taking the recent log lines empties
  // the list, so a test that counts lines does not see those of an earlier one.
  void SetUp() override {
    Random::Seed(7);
    Log::TakeRecent();
  }
  GameObject& Make(const char* name, Vec3 at = {}) {
    GameObject& go = world.CreateObject(name);
    go.transform().SetPosition(at);
    return go;
  }
  // The default step is below the 0.1 s cap on a frame's game time, so it reaches game-time tweens
  // in full. Tests with longer frames must use real-time tweens.
  void Run(int frames, double dt = kStep) {
    for (int i = 0; i < frames; ++i) world.Frame(dt);
  }
  float X(GameObject& go) const { return go.transform().position().x; }

  World world;
};

// ---------------------------------------------------------------- eases

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the engine's own table of names, so an ease added there is checked here without a change
  // to the test.
  for (const auto& [name, ease] : EaseNames()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(EvaluateEase(ease, 0), 0.0f);
    EXPECT_NEAR(EvaluateEase(ease, 1), 1.0f, 1e-6f);
  }
  // Elastic curves land on their end points exactly, not merely close.
  for (Ease e : {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
    EXPECT_EQ(EvaluateEase(e, 0), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1), 1.0f);
  }
}

TEST(EaseTest, KnownValues) {
  struct Case {
    Ease ease;
    float u, parameter, expected;
  };
  const float d = kEaseDefaultParameter;
  // An in-out curve at 0.25 is half its in curve at 0.5: InOutCubic gives 0.125 / 2 = 0.0625.
  // InExpo at 0.5 is 2^-5 = 0.03125. OutBounce at 1 / 2.75 is the first touch of the end value.
  // For flashes the parameter is the number of steps: InFlash with 2 at 0.75 is halfway down the
  // second step, 1 - 0.5 * 0.5 = 0.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, d, 0.3f},
      {Ease::InSine, 0.5f, d, 1 - std::cos(kPi / 4)},
      {Ease::OutSine, 0.5f, d, std::sin(kPi / 4)},
      {Ease::InOutSine, 0.25f, d, 0.5f * (1 - std::cos(kPi / 4))},
      {Ease::InQuad, 0.5f, d, 0.25f},
      {Ease::OutQuad, 0.5f, d, 0.75f},
      {Ease::InOutQuad, 0.25f, d, 0.125f},
      {Ease::InOutQuad, 0.75f, d, 0.875f},
      {Ease::InCubic, 0.5f, d, 0.125f},
      {Ease::OutCubic, 0.5f, d, 0.875f},
      {Ease::InOutCubic, 0.25f, d, 0.0625f},
      {Ease::InQuart, 0.5f, d, 0.0625f},
      {Ease::OutQuart, 0.5f, d, 0.9375f},
      {Ease::InOutQuart, 0.75f, d, 0.96875f},
      {Ease::InQuint, 0.5f, d, 0.03125f},
      {Ease::OutQuint, 0.5f, d, 0.96875f},
      {Ease::InOutQuint, 0.25f, d, 0.015625f},
      {Ease::InExpo, 0.5f, d, 0.03125f},
      {Ease::OutExpo, 0.5f, d, 0.96875f},
      {Ease::InOutExpo, 0.5f, d, 0.5f},
      {Ease::InCirc, 0.5f, d, 1 - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, d, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f, d, 0.5f},
      {Ease::InBack, 0.5f, d, -0.0876975f},
      {Ease::OutBack, 0.5f, d, 1.0876975f},
      {Ease::InOutBack, 0.5f, d, 0.5f},
      {Ease::InBack, 0.5f, 0, 0.125f},  // no overshoot: plain cubic
      {Ease::OutBounce, 0.5f, d, 0.765625f},
      {Ease::InBounce, 0.5f, d, 0.234375f},
      {Ease::InOutBounce, 0.5f, d, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, d, 1.0f},
      // Flashes: n equal steps up and down, each shaped by the curve's own form.
      {Ease::Flash, 0.5f, d, 0.5f},
      {Ease::Flash, 0.5f, 2, 1.0f},
      {Ease::Flash, 1.0f, 2, 0.0f},
      {Ease::Flash, 0.75f, 2, 0.5f},
      {Ease::InFlash, 0.25f, 2, 0.25f},
      {Ease::InFlash, 0.75f, 2, 0.75f},
      {Ease::OutFlash, 0.25f, 2, 0.75f},
      {Ease::InOutFlash, 1 / 12.0f, 3, 0.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.u));
    EXPECT_NEAR(EvaluateEase(c.ease, c.u, c.parameter), c.expected, 1e-5f);
  }
}

TEST(EaseTest, OutElasticOvershootsAndSettles) {
  float peak = 0;
  // Samples 0.01 to 0.99 and leaves out the end points, which are pinned to 0 and 1 and say
  // nothing about the overshoot.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, EvaluateEase(Ease::OutElastic, i / 100.0f));
  EXPECT_GT(peak, 1.1f);
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.99f), 1.0f, 0.01f);
}

// ---------------------------------------------------------------- timing

TEST_F(TweenTest, StartIsReadAtTheFirstUpdateWhichAdvancesAWholeFrame) {
  GameObject& go = Make("Mover");
  Tweens::MoveTo(go, {10, 0, 0}, 1).SetEase(Ease::Linear);
  go.transform().SetPosition({2, 0, 0});  // moved after creation: the tween starts from here
  Run(1);
  // The first update counts 1/16 s rather than zero: 2 + 8/16 = 2.5. Had the start been read at
  // creation, the result would be 10/16 = 0.625.
  EXPECT_FLOAT_EQ(X(go), 2 + 8 * 0.0625f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  GameObject& go = Make("Mover");
  Tweens::MoveTo(go, {8, 0, 0}, 1);
  Run(8);
  // Halfway through, OutQuad is 1 - 0.5 * 0.5 = 0.75, which puts the object at 6; a linear tween
  // would be at 4.
  EXPECT_FLOAT_EQ(X(go), 8 * 0.75f);
}

TEST_F(TweenTest, YoyoComesBackOnTheTimeReversedEase) {
  GameObject& go = Make("Mover");
  std::vector<std::string> calls;
  Tweens::MoveTo(go, {16, 0, 0}, 1)
      .SetEase(Ease::InQuad)
      .SetLoops(2, LoopType::Yoyo)
      .OnUpdate([&] { calls.push_back("update"); })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); });
  Run(4);  // u = 0.25 out
  EXPECT_FLOAT_EQ(X(go), 16 * 0.0625f);
  Run(16);  // u = 0.25 of the way back: the mirror of u = 0.75 out, not 1 - ease(0.25)
  // Frame 20 is four frames into the way back, so the curve is read at 1 - 0.25 = 0.75, which
  // gives 0.5625 and x = 9. Using 1 - ease(0.25) would give 15.
  EXPECT_FLOAT_EQ(X(go), 16 * 0.5625f);
  Run(11);
  // Forgets the calls of the first 31 frames, so that the comparison shows the order within frame
  // 32 alone, where the second cycle and the tween end together.
  calls.clear();
  Run(1);
  EXPECT_FLOAT_EQ(X(go), 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"update", "step", "complete"}));
}

TEST_F(TweenTest, RestartLoopsCarryTimeBeyondACycleIntoTheNext) {
  GameObject& go = Make("Mover");
  int steps = 0, completions = 0;
  // Real time, so a frame may be longer than the game's 0.1 s cap.
  Tweens::MoveTo(go, {8, 0, 0}, 1)
      .SetEase(Ease::Linear)
      .SetLoops(3)
      .SetRealTime()
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completions; });
  // One row per frame; steps and completions are running totals. The fourth row brings the clock
  // to 4.75 s on a tween of 3 s, yet no cycle beyond the third is counted.
  struct Expect {
    double frame;
    float x;
    int steps, completions;
  };
  const Expect expects[] = {
      {0.75, 6, 0, 0},  // 0.75 into cycle 1
      {0.5, 2, 1, 0},   // 1.25: the extra 0.25 carried into cycle 2
      {1.0, 2, 2, 0},   // 2.25
      {2.5, 8, 3, 1},   // past the end: stops on the end point, completes once
      {1.0, 8, 3, 1},
  };
  for (const Expect& e : expects) {
    world.Frame(e.frame);
    EXPECT_FLOAT_EQ(X(go), e.x);
    EXPECT_EQ(steps, e.steps);
    EXPECT_EQ(completions, e.completions);
  }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  GameObject& go = Make("Mover");
  bool completed = false;
  int steps = 0;
  TweenHandle h = Tweens::MoveTo(go, {1, 0, 0}, 0.25f)
                      .SetLoops(-1, LoopType::Yoyo)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { completed = true; });
  Run(40);
  EXPECT_FALSE(completed);
  // 40 frames are 2.5 s, exactly ten cycles of 0.25 s, and the cycle that ends on the last frame
  // is counted.
  EXPECT_EQ(steps, 10);
  EXPECT_TRUE(h.IsActive());
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheRestOfTheFrameCounts) {
  GameObject& go = Make("Mover");
  Tweens::MoveTo(go, {16, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.125f);
  // The two frames use up the 0.125 s delay exactly. The third frame is then the first of the move
  // and counts in full: 4 + 12/16 = 4.75.
  Run(2);
  go.transform().SetPosition({4, 0, 0});  // still in the delay: the start is read later
  Run(1);
  EXPECT_FLOAT_EQ(X(go), 4 + 12 * 0.0625f);
}

TEST_F(TweenTest, RelativeMovesOnOneObjectAddUp) {
  GameObject& go = Make("Mover", {1, 1, 0});
  Tweens::MoveBy(go, {4, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::MoveBy(go, {0, 2, 0}, 0.5f).SetEase(Ease::Linear);
  Tweens::MoveBy(go, {-2, 0, 0}, 1).SetEase(Ease::InQuad);
  Run(8);
  // At half time x is 1 + 4 * 0.5 - 2 * 0.25 = 2.5, and the shorter tween has just finished y at
  // 3. This works only if each tween adds its own change since its last update; one that wrote a
  // whole position would wipe out the others.
  ExpectNear(go.transform().position(), {1 + 2 - 0.5f, 3, 0});
  Run(8);
  ExpectNear(go.transform().position(), {3, 3, 0});
}

TEST_F(TweenTest, TweenMadeInACompletionCallStartsNextFrame) {
  GameObject& go = Make("Mover");
  // The move lasts exactly one frame, so its completion call makes the second tween while the
  // tweens are being updated. The new one must not be picked up by that same pass.
  Tweens::MoveTo(go, {1, 0, 0}, 0.0625f).SetEase(Ease::Linear).OnComplete([&] {
    Tweens::MoveBy(go, {16, 0, 0}, 1).SetEase(Ease::Linear);
  });
  Run(1);
  EXPECT_FLOAT_EQ(X(go), 1);  // completed; the new move has not run yet
  Run(1);
  EXPECT_FLOAT_EQ(X(go), 2);  // and its first update advances a whole frame
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeTweensOnly) {
  GameObject& game = Make("Game");
  GameObject& real = Make("Real");
  world.SetTimeScale(0);
  Tweens::MoveTo(game, {16, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::MoveTo(real, {16, 0, 0}, 1).SetEase(Ease::Linear).SetRealTime();
  Run(4);
  EXPECT_FLOAT_EQ(X(game), 0);
  EXPECT_FLOAT_EQ(X(real), 4);
  // A frozen tween has not had its first update, so it has not read its start either and takes
  // this new position: 8 + 8/16 = 8.5.
  game.transform().SetPosition({8, 0, 0});  // not started yet: it starts from here
  world.SetTimeScale(1);
  Run(1);
  EXPECT_FLOAT_EQ(X(game), 8 + 8 * 0.0625f);
}

TEST_F(TweenTest, RealTimeDefaultAppliesToTweensCreatedLater) {
  GameObject& before = Make("Before");
  GameObject& during = Make("During");
  GameObject& after = Make("After");
  // With game time stopped, an object can move only if its tween runs on real time.
  world.SetTimeScale(0);
  Tweens::MoveTo(before, {1, 0, 0}, 1);
  Tweens::SetDefaultRealTime(true);
  Tweens::MoveTo(during, {1, 0, 0}, 1);
  // The default is read when a tween is made. Switching it back leaves the tween on "During" on
  // real time.
  Tweens::SetDefaultRealTime(false);
  Tweens::MoveTo(after, {1, 0, 0}, 1);
  Run(4);
  EXPECT_EQ(X(before), 0);
  EXPECT_GT(X(during), 0);
  EXPECT_EQ(X(after), 0);
}

// ---------------------------------------------------------------- paths

TEST(PathCurveTest, CatmullRomPassesThroughEveryPoint) {
  const std::vector<Vec3> points = {{0, 0, 0}, {2, 3, 0}, {5, 3, 0}, {7, 0, 0}, {9, 1, 0}};
  PathCurve curve;
  curve.Build(points, PathType::CatmullRom, 10);
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    // The parameter gives each of the four spans between points an equal share, whatever its
    // length, so point i lies at i/4.
    ExpectNear(curve.PointAt(static_cast<float>(i) / 4), points[i], 1e-5f);
  }
  EXPECT_GT(curve.length(), 11.0f);  // longer than the chords
}

TEST_F(TweenTest, PathStartsAtTheCurrentPositionUnlessOnTheFirstPoint) {
  struct Case {
    Vec3 from, halfway;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}},     // prepended: (0,0) -> (1,0) -> (1,1), half of 2 units
      {{1, 0, 0}, {1, 0.5f, 0}},  // already on the first point
  };
  // Progress goes by length: with 2 units to travel, half the time ends at the corner (1,0), and
  // with 1 unit it ends at (1,0.5).
  for (const Case& c : cases) {
    GameObject& go = Make("Mover", c.from);
    Tweens::MovePath(go, {{1, 0, 0}, {1, 1, 0}}, 1).SetEase(Ease::Linear);
    Run(8);
    ExpectNear(go.transform().position(), c.halfway);
    Run(8);
    ExpectNear(go.transform().position(), {1, 1, 0});
  }
}

TEST_F(TweenTest, CatmullRomPathRunsAtConstantSpeedThroughItsPoints) {
  const std::vector<Vec3> points = {{0, 0, 0}, {1, 4, 0}, {6, 4, 0}, {7, 0, 0}};
  GameObject& go = Make("Mover");
  Tweens::MovePath(go, points, 1, PathType::CatmullRom).SetEase(Ease::Linear).SetRealTime();
  std::vector<Vec3> trail;
  // 256 frames of 1/256 s add up to exactly one second, so the last entry of the trail is the end
  // of the path.
  for (int i = 0; i < 256; ++i) {
    world.Frame(1.0 / 256);
    trail.push_back(go.transform().position());
  }
  std::vector<float> steps;
  for (size_t i = 1; i < trail.size(); ++i) steps.push_back(Distance(trail[i - 1], trail[i]));
  // The spline itself starts from rest (its phantom start control is the
  // second point), so the first length sample is left out.
  auto [lo, hi] = std::minmax_element(steps.begin() + 8, steps.end());
  EXPECT_LT(*hi / *lo, 1.2f) << "speed varies along the curve";
  PathCurve raw;  // for scale: the same curve stepped by its parameter
  raw.Build(points, PathType::CatmullRom, 10);
  std::vector<float> rawSteps;
  // Starts at 9 to leave out the first eight steps, as was done for the tween.
  for (int i = 9; i < 256; ++i) rawSteps.push_back(Distance(raw.PointAt((i - 1) / 255.0f), raw.PointAt(i / 255.0f)));
  auto [rawLo, rawHi] = std::minmax_element(rawSteps.begin(), rawSteps.end());
  // Guards the test itself: the plain parameter must give clearly uneven steps on these points, or
  // the even speed found above would prove nothing.
  EXPECT_GT(*rawHi / *rawLo, 1.5f) << *rawHi / *rawLo;
  for (const Vec3& p : points) {
    float nearest = 1e9f;
    // The trail is a row of samples, and a path point may fall between two of them. Its nearest
    // sample is then still closer than the longest step.
    for (const Vec3& q : trail) nearest = std::min(nearest, Distance(p, q));
    EXPECT_LT(nearest, *hi) << "misses " << p.x << "," << p.y;
  }
  ExpectNear(trail.back(), points.back());
}

TEST_F(TweenTest, PathFacingByMode) {
  struct Case {
    const char* name;
    PathMode mode;
    Vec3 to;
    float y, z;
    bool upright;
  };
  // Side-scroller mode turns an object heading left by 180 about y and then needs a tilt of just
  // 180 - 168.7 = 11.3, so it stays upright. Top-down mode rolls it the full 168.7 about z, which
  // leaves it upside down.
  const float left = std::atan2(1.0f, -5.0f) * kRad2Deg;  // about 168.7
  const float right = std::atan2(1.0f, 5.0f) * kRad2Deg;  // about 11.3
  const Case cases[] = {
      {"side-scroller left", PathMode::SideScroller2D, {-5, 1, 0}, 180, 180 - left, true},
      {"side-scroller right", PathMode::SideScroller2D, {5, 1, 0}, 0, right, true},
      {"top-down left", PathMode::TopDown2D, {-5, 1, 0}, 0, left, false},
      {"ignore", PathMode::Ignore, {-5, 1, 0}, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& go = Make("Mover");
    Tweens::MovePath(go, {c.to}, 1, PathType::Linear, c.mode).SetLookAhead(0.05f);
    // Mid-way and after the end (which keeps the last segment's direction).
    for (int frames : {8, 16}) {
      Run(frames);
      Vec3 e = go.transform().eulerAngles();
      EXPECT_NEAR(e.y, c.y, 1e-3f);
      EXPECT_NEAR(e.z, c.z, 1e-3f);
      // Takes the object's own up direction into the world. Its y is positive while the object is
      // upright, whichever way it faces.
      float upY = go.transform().localToWorld().applyVector({0, 1}).y;
      EXPECT_EQ(upY > 0, c.upright);
    }
  }
}

// ---------------------------------------------------------------- shake

TEST_F(TweenTest, ShakeEndsExactlyOnTheBaseScale) {
  struct Case {
    bool fadeOut;
    int loops;
  };
  // The third case plays the shake there and back, so it must also end exactly on the base after a
  // second cycle.
  for (Case c : {Case{true, 1}, Case{false, 1}, Case{true, 2}}) {
    SCOPED_TRACE(c.fadeOut ? "fade out" : "steady");
    GameObject& go = Make("Shaker");
    const Vec3 base{2, 3, 1};
    go.transform().SetLocalScale(base);
    Tweens::ShakeScale(go, 0.5f, 0.4f, 10, 90, c.fadeOut).SetLoops(c.loops, LoopType::Yoyo);
    float widest = 0;
    // 0.5 s is eight frames, so the loop ends on the very frame in which the last cycle does.
    for (int i = 0; i < 8 * c.loops; ++i) {
      Run(1);
      Vec3 off = go.transform().localScale() - base;
      widest = std::max(widest, off.length());
      // The bound is a full swing of 0.4 along two directions at right angles: 0.4 * 1.414, about
      // 0.566.
      EXPECT_LE(off.length(), 0.4f * std::sqrt(2.0f) + 1e-4f);
    }
    // Without this a shake that did nothing would pass too.
    EXPECT_GT(widest, 0.05f);
    // An exact comparison on purpose: the end must put the base scale back and leave no rounding
    // error.
    EXPECT_EQ(go.transform().localScale(), base);
  }
}

// ---------------------------------------------------------------- text

TEST(RichTextRevealTest, CountsOnlyVisibleCharactersAndKeepsTagsWhole) {
  // visible is the number of characters that count, k the number asked for, and prefix the
  // expected text with its open tags closed. A tag that is not accepted counts letter by letter:
  // in the case with "nope" the valid part has 1 visible character and the rest 12 + 1 + 8, which
  // makes 22.
  struct Case {
    const char* text;
    int visible;
    int k;
    const char* prefix;
  };
  const Case cases[] = {
      {"plain", 5, 2, "pl"},
      {"<b>ab</b>cd", 4, 1, "<b>a</b>"},
      {"<b>ab</b>cd", 4, 3, "<b>ab</b>c"},
      {"x<color=#ff0000>red</color>", 4, 2, "x<color=#ff0000>r</color>"},
      {"<size=30><i>hi</i></size>!", 3, 1, "<size=30><i>h</i></size>"},
      {"<b>open", 7, 4, "<b>o"},         // unclosed: shown as plain text
      {"a</i>b", 6, 3, "a</"},           // stray close tag: plain too
      {"<u>u</u>", 8, 3, "<u>"},         // not one of ours
      {"<size=0>s</size>", 16, 1, "<"},  // a size must be positive
      {"<color=red>r</color><color=nope>n</color>", 22, 2, "<color=red>r</color><"},
      {"<b><i>x</b>", 4, 4, "<b><i>x</b>"},  // <i> is skipped over by </b>: shown as text
      {"<b><i>x</b>", 4, 3, "<b><i></b>"},
      {"<b>ab</b>", 2, 0, ""},
      {"\xC3\xA9t\xC3\xA9", 3, 2, "\xC3\xA9t"},  // one character per code point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RichTextReveal r;
    r.Parse(c.text);
    EXPECT_EQ(r.visibleLength(), c.visible);
    std::string out;
    r.AppendPrefix(out, c.k);
    EXPECT_EQ(out, c.prefix);
    // AppendPrefix adds to the string, so it is emptied first. Asking for the full length must
    // return the source unchanged, rejected tags included.
    out.clear();
    r.AppendPrefix(out, c.visible);
    EXPECT_EQ(out, c.text);
  }
}

TEST_F(TweenTest, TextRevealShowsTheRestOfTheOldTextBehindTheNew) {
  GameObject& go = Make("Label");
  std::string text = "WXYZ!";
  Tweens::Text(
      go, [&] { return text; }, [&](const std::string& s) { text = s; }, "<b>ab</b>cd", 1)
      .SetEase(Ease::Linear);
  // Four visible characters: k = round(4 t), halves to even.
  const char* expected[] = {"WXYZ!",        "<b>a</b>XYZ!", "<b>ab</b>YZ!", "<b>ab</b>YZ!",
                            "<b>ab</b>YZ!", "<b>ab</b>cZ!", "<b>ab</b>cd",  "<b>ab</b>cd"};
  // Two frames advance t by 1/8, so 4t runs through 0.5, 1, 1.5, 2, 2.5, 3, 3.5 and 4, which
  // rounds to 0, 1, 2, 2, 2, 3, 4 and 4. The old text's "!" outlasts the other old characters but
  // goes once all four new ones show, already at t = 7/8.
  for (const char* e : expected) {
    Run(2);
    EXPECT_EQ(text, e);
  }
}

TEST_F(TweenTest, NumeralScrambleShowsDigitsBehindAnExactPrefix) {
  GameObject& go = Make("Coins");
  std::string text = "abc";
  std::vector<std::string> shown;
  Tweens::Text(
      go, [&] { return text; },
      [&](const std::string& s) {
        text = s;
        shown.push_back(s);
      },
      "9075", 1, ScrambleMode::Numerals)
      .SetEase(Ease::Linear);
  Run(16);
  ASSERT_EQ(shown.size(), 16u);  // new digits every update
  EXPECT_EQ(shown.back(), "9075");
  // k = round(4 t) at t = 1/16, 2/16, ...; 0.5 and 2.5 go down to the even neighbour.
  const size_t revealed[] = {0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4};
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string& s = shown[i];
    SCOPED_TRACE(s);
    // The old text had three characters. The scramble takes the length of the new one from the
    // first update on.
    ASSERT_EQ(s.size(), 4u);
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); }));
    EXPECT_EQ(s.substr(0, revealed[i]), std::string("9075").substr(0, revealed[i]));
  }
  // Leaves out the last entry, which is the final text. The rest must be sorted because unique
  // removes only neighbouring repeats. Not all fifteen can differ: two of them already show the
  // whole of "9075", and three have a single digit left to scramble.
  std::vector<std::string> distinct(shown.begin(), shown.end() - 1);
  std::sort(distinct.begin(), distinct.end());
  EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 8);
}

// ---------------------------------------------------------------- control

TEST_F(TweenTest, PauseAndResumeByTarget) {
  GameObject& a = Make("A");
  GameObject& b = Make("B");
  Tweens::MoveTo(a, {16, 0, 0}, 1).SetEase(Ease::Linear);
  Tweens::ScaleTo(a, {3, 3, 1}, 1);
  Tweens::MoveTo(b, {16, 0, 0}, 1).SetEase(Ease::Linear);
  Run(2);
  // The result is the number of tweens touched: the move and the scale on "A", but not the move on
  // "B".
  EXPECT_EQ(Tweens::Pause(a), 2);
  Run(4);
  EXPECT_FLOAT_EQ(X(a), 2);
  EXPECT_FLOAT_EQ(X(b), 6);
  EXPECT_EQ(Tweens::Play(a), 2);
  Run(1);
  EXPECT_FLOAT_EQ(X(a), 3);  // on from where it stopped
}

TEST_F(TweenTest, DestroyedTargetKillsItsTweensSilently) {
  GameObject& go = Make("Doomed");
  // The listener sits on another object, so its count can still be read after the target is gone.
  auto* probe = Make("Listener").AddComponent<TweenProbe>();
  bool completed = false;
  TweenHandle h = Tweens::MoveTo(go, {1, 0, 0}, 0.25f).OnComplete([&] { completed = true; });
  TweenHandle byName = Tweens::ScaleTo(go, {2, 2, 2}, 0.25f).OnComplete(*probe, "Arrived");
  Run(1);
  world.Destroy(go);
  Run(8);
  EXPECT_FALSE(completed);
  EXPECT_EQ(probe->arrivals, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(byName.IsActive());
  // Inactive handles alone would not show this: the system must have let go of both tweens.
  EXPECT_EQ(world.GetSubsystem<TweenSystem>()->activeCount(), 0);
}

TEST_F(TweenTest, KillCompleteAndInertHandles) {
  GameObject& go = Make("Mover");
  auto* probe = go.AddComponent<TweenProbe>();
  TweenHandle quiet = Tweens::MoveTo(go, {5, 0, 0}, 1).OnComplete(*probe, "Arrived");
  Run(2);
  // A plain Kill leaves the object where it is and makes no completion call.
  quiet.Kill();
  EXPECT_FALSE(quiet.IsActive());
  EXPECT_EQ(probe->arrivals, 0);

  // Three yoyo cycles end on the far point, 7. An even number would end back at the start.
  TweenHandle loud = Tweens::MoveTo(go, {7, 0, 0}, 1).SetLoops(3, LoopType::Yoyo).OnComplete(*probe, "Arrived");
  loud.Kill(true);  // never updated: starts, jumps to its end (odd yoyo: the end point)
  EXPECT_FLOAT_EQ(X(go), 7);
  EXPECT_EQ(probe->arrivals, 1);

  // A finished tween's handle does nothing, even after its slot is reused.
  Run(1);
  TweenHandle next = Tweens::MoveTo(go, {0, 0, 0}, 1).SetEase(Ease::Linear);
  // If the old handle reached the tween now in its place, this line would make that one endless
  // and paused, and the next would finish it early. The checks below show the new tween running
  // its normal 16 frames and ending at 0.
  loud.SetLoops(-1).Pause();
  loud.Kill(true);
  EXPECT_EQ(probe->arrivals, 1);
  Run(16);
  EXPECT_FLOAT_EQ(X(go), 0);
  EXPECT_FALSE(next.IsActive());
}

TEST_F(TweenTest, ByNameCompletionNeedsALiveDescribedMethod) {
  GameObject& go = Make("Mover");
  auto* probe = Make("Listener").AddComponent<TweenProbe>();
  Tweens::MoveTo(go, {1, 0, 0}, 0.0625f).OnComplete(*probe, "Arrived");
  Tweens::MoveTo(go, {1, 0, 0}, 0.0625f).OnComplete(*probe, "NoSuchMethod");
  Log::TakeRecent();
  // Lasts two frames, so it is halfway when its listener is destroyed after the first.
  TweenHandle gone = Tweens::ScaleTo(go, {2, 2, 2}, 0.125f).OnComplete(*probe, "Arrived");
  Run(1);
  EXPECT_EQ(probe->arrivals, 1);
  world.DestroyImmediate(probe->gameObject());
  Run(2);  // the listener is gone: the tween still finishes, quietly
  EXPECT_FALSE(gone.IsActive());
}

TEST_F(TweenTest, BadInputIsReportedNotFatal) {
  GameObject& go = Make("Mover");
  Log::TakeRecent();
  TweenHandle noPath = Tweens::MovePath(go, {}, 1);
  TweenHandle noSetter = Tweens::Text(
      go, [] { return std::string(); }, nullptr, "x", 1);
  TweenHandle negative = Tweens::MoveTo(go, {3, 0, 0}, -1);
  TweenHandle notAPath = Tweens::MoveTo(go, {3, 0, 0}, 1).SetLookAhead(0.1f);
  auto lines = Log::TakeRecent();
  // One line for each of the four bad calls, written when the call is made: no frame has run yet.
  EXPECT_EQ(lines.size(), 4u);
  EXPECT_FALSE(noPath.IsActive());
  EXPECT_FALSE(noSetter.IsActive());
  Run(1);
  // The negative tween puts the object on 3 in its first update. The later move reads its start
  // after that and goes from 3 to 3, so it does not disturb the result.
  EXPECT_FLOAT_EQ(X(go), 3);  // a bad duration finishes at once
  EXPECT_FALSE(negative.IsActive());
  // A look-ahead on a tween without a path is reported, but the tween itself carries on.
  EXPECT_TRUE(notAPath.IsActive());
}

TEST_F(TweenTest, FailingCallbackIsLoggedAndOthersRunOn) {
  GameObject& go = Make("Mover");
  Tweens::Value(
      go, 0, 1, [](float) { throw std::runtime_error("boom"); }, 1);
  // Made after the failing tween, so it moves only if the exception is caught for each tween and
  // does not end the whole pass.
  Tweens::MoveTo(go, {16, 0, 0}, 1).SetEase(Ease::Linear);
  Log::TakeRecent();
  Run(1);
  EXPECT_FLOAT_EQ(X(go), 1);
  auto lines = Log::TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("boom"), std::string::npos);
}

// ---------------------------------------------------------------- awaited by a sequence

// Awaits `tween`, then writes down that it went on.
Routine AwaitThenMark(TweenHandle tween, bool* wentOn) {
  // The handle is a parameter and is kept in the sequence's own frame. The flag belongs to the
  // test, so the sequence must have ended or been stopped before that variable goes out of scope.
  co_await WaitForTween{tween};
  *wentOn = true;
}

// Two legs to the right, the second started once the first is over.
Routine TwoLegs(GameObject* mover) {
  co_await WaitForTween{Tweens::MoveTo(*mover, {1, 0, 0}, 0.25f).SetEase(Ease::Linear)};
  // This tween is not made until the first await is over, so its start is read where the first leg
  // ended.
  co_await WaitForTween{Tweens::MoveTo(*mover, {2, 0, 0}, 0.25f).SetEase(Ease::Linear)};
}

TEST_F(TweenTest, AnAwaitedTweenResumesItsSequenceTheFrameAfterItEndsHoweverItEnds) {
  enum class End { Completes, Killed, TargetDestroyed };
  struct Case {
    const char* name;
    End end;
    int arrivals;  // by-name completion calls
  } cases[] = {
      {"completes", End::Completes, 1}, {"killed", End::Killed, 0}, {"target destroyed", End::TargetDestroyed, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& target = Make("Target");
    auto* listener = Make("Listener").AddComponent<TweenProbe>();
    auto* runner = Make("Runner").AddComponent<TweenProbe>();
    TweenHandle tween = Tweens::MoveTo(target, {1, 0, 0}, 1).OnComplete(*listener, "Arrived");
    bool wentOn = false;
    runner->StartCoroutine(AwaitThenMark(tween, &wentOn), "Await");
    // A quarter of the tween's 16 frames: it is clearly still running when the case decides how it
    // ends.
    Run(4);
    EXPECT_FALSE(wentOn);
    if (c.end == End::Completes) Run(12);  // 16 frames of 1/16 s
    if (c.end == End::Killed) tween.Kill();
    if (c.end == End::TargetDestroyed) world.DestroyImmediate(target);
    // A completed tween ended inside the last frame; the other two ended between frames. In all
    // three cases the sequence waits for the next frame.
    EXPECT_FALSE(wentOn) << "not in the frame it ended";
    Run(1);
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(listener->arrivals, c.arrivals);
  }
  bool atOnce = false;
  // StartCoroutine runs the sequence up to its first real wait. With an empty handle there is
  // none, so the flag is set before any frame runs.
  Make("Runner").AddComponent<TweenProbe>()->StartCoroutine(AwaitThenMark(TweenHandle{}, &atOnce), "Await");
  EXPECT_TRUE(atOnce) << "an inert handle does not wait";
}

// The first legs end in frame 4. The completion call makes its second leg there, which first moves
// in frame 5. The awaiting sequence does not resume until frame 5, so the two keep level only if a
// frame resumes sequences before it advances tweens: both must be at 1.25 after it.
TEST_F(TweenTest, ALegStartedAfterAnAwaitMovesInTheSameFrameAsOneStartedFromTheCompletionCall) {
  GameObject& called = Make("Called");
  GameObject& awaited = Make("Awaited");
  Tweens::MoveTo(called, {1, 0, 0}, 0.25f).SetEase(Ease::Linear).OnComplete([&called] {
    Tweens::MoveTo(called, {2, 0, 0}, 0.25f).SetEase(Ease::Linear);
  });
  awaited.AddComponent<TweenProbe>()->StartCoroutine(TwoLegs(&awaited), "TwoLegs");
  for (int frame = 1; frame <= 10; ++frame) {
    Run(1);
    EXPECT_FLOAT_EQ(X(awaited), X(called)) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(X(awaited), 2);
}

// Awaits a quarter-second leg, then waits `seconds` from its end.
Routine LegThenStay(GameObject* mover, double seconds, bool* wentOn) {
  co_await WaitForTween{Tweens::MoveTo(*mover, {1, 0, 0}, 0.25f)};
  // Counts from the moment the tween ended and not from this line, which is reached a frame later.
  // An ordinary wait here would add that frame to the total.
  co_await WaitSinceTweenEnd{seconds};
  *wentOn = true;
}

TEST_F(TweenTest, AWaitSinceATweenEndedEndsInTheFrameOfADelayedCallMadeFromItsCompletionCall) {
  // 0.3 s is 4.8 frames, so that wait runs out within a frame and not on its edge. The frozen
  // cases stop game time in the very frame in which the sequence resumes.
  struct Case {
    const char* name;
    double seconds;
    bool frozenAfterTheEnd;  // the frame after the leg's end has no game time
  } cases[] = {
      {"none", 0, false},           {"one frame", kStep, false}, {"between frames", 0.3, false},
      {"several frames", 1, false}, {"none, frozen", 0, true},   {"between frames, frozen", 0.3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& called = Make("Called");
    auto* probe = called.AddComponent<TweenProbe>();
    Tweens::MoveTo(called, {1, 0, 0}, 0.25f).OnComplete([probe, &c] {
      // The reference for the comparison: a delayed call made at the instant the tween completes,
      // with the same delay.
      probe->Invoke("Arrived", static_cast<float>(c.seconds));
    });
    bool wentOn = false;
    Make("Runner").AddComponent<TweenProbe>()->StartCoroutine(LegThenStay(&Make("Awaited"), c.seconds, &wentOn),
                                                              "LegThenStay");
    for (int frame = 1; frame <= 40; ++frame) {
      world.SetTimeScale(c.frozenAfterTheEnd && frame == 5 ? 0 : 1);  // the leg ends in frame 4
      Run(1);
      // Compares the two in every frame, so being early fails as well as being late. The assertion
      // ends the test at the first difference.
      ASSERT_EQ(wentOn, probe->arrivals == 1) << "frame " << frame;
    }
    // The loop would also pass if neither had happened. 40 frames are 2.5 s, enough for the
    // longest case of 0.25 + 1 s.
    EXPECT_TRUE(wentOn);
  }
}

TEST_F(TweenTest, ASequenceStoppedWhileAwaitingNeverResumesAndTheTweenRunsOn) {
  enum class Stop { ByName, OwnerDeactivated, OwnerDestroyed };
  for (Stop stop : {Stop::ByName, Stop::OwnerDeactivated, Stop::OwnerDestroyed}) {
    SCOPED_TRACE(static_cast<int>(stop));
    GameObject& target = Make("Target");
    // The completion listener sits on the target, not on the sequence's owner, so it outlives each
    // of the three ways to stop.
    auto* probe = target.AddComponent<TweenProbe>();
    GameObject& owner = Make("Runner");
    auto* runner = owner.AddComponent<TweenProbe>();
    TweenHandle tween = Tweens::MoveTo(target, {1, 0, 0}, 1).OnComplete(*probe, "Arrived");
    bool wentOn = false;
    runner->StartCoroutine(AwaitThenMark(tween, &wentOn), "Await");
    Run(4);
    if (stop == Stop::ByName) runner->StopCoroutine("Await");
    if (stop == Stop::OwnerDeactivated) owner.SetActive(false);
    if (stop == Stop::OwnerDestroyed) world.DestroyImmediate(owner);
    // With the 4 frames before, this makes 24, well past the tween's end at frame 16, where a
    // sequence still waiting would have gone on.
    Run(20);
    EXPECT_FALSE(wentOn);
    // The tween belongs to its target. Stopping the sequence that awaits it neither kills it nor
    // holds back its completion call.
    EXPECT_EQ(probe->arrivals, 1);
    EXPECT_FLOAT_EQ(X(target), 1);
    world.DestroyImmediate(target);
  }
}

// ---------------------------------------------------------------- demo

TEST_F(TweenTest, DemoSceneLoadsAndRunsFiveSeconds) {
  demos::LoadScene(world, "DemoTweens");
  auto* demo = world.FindObjectOfType<TweenDemo>();
  ASSERT_NE(demo, nullptr);
  GameObject* flyer = world.FindPath("TweenDemo/Flyer");
  ASSERT_NE(flyer, nullptr);
  Vec3 start = flyer->transform().position();
  float travelled = 0;
  // 300 frames of 1/60 s are five seconds. Adding up the steps counts every stretch flown, even
  // where the flyer doubles back, which the distance from the start would hide.
  for (int i = 0; i < 300; ++i) {
    Vec3 before = flyer->transform().position();
    world.Frame(1.0 / 60);
    travelled += Distance(before, flyer->transform().position());
    EXPECT_LT(std::fabs(flyer->transform().rotation()), 360.0f);
  }
  EXPECT_GT(travelled, 10.0f);
  EXPECT_NE(flyer->transform().position(), start);
  EXPECT_EQ(demo->CaptionsShown, 1);
  EXPECT_EQ(demo->CountsShown, 1);
  EXPECT_EQ(demo->Caption, "12345");
  EXPECT_EQ(world.GetSubsystem<TweenSystem>()->activeCount(), 3);  // the three endless ones
}

}  // namespace
}  // namespace engine
