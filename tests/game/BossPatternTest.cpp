// Boss fire patterns with a behaviour of their own: bursts that lead the witch
// and curtains that fall from the top of the sky and sway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/play/waves/BigEnemyFireWaveCurtain.h"
#include "game/play/waves/BigEnemyFireWaveLead.h"
#include "game/play/waves/WaveHandler.h"
#include "tests/game/PlaySceneFixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using game::BigEnemyFireWaveLead;

namespace {

// One target for a shot to intercept: where it is, how it moves, and the aim point expected for
// it.
struct InterceptCase {
  const char* name;
  Vec2 at, velocity;
  // Caps how far ahead the aim may look. With the target at (4, 0) climbing at 3, the meeting
  // comes at 1 s, so a cap of 0.5 s gives 3 * 0.5 = 1.5 up, the point (4, 1.5).
  float maxSeconds;
  Vec2 expected;
};

class InterceptTest : public ::testing::TestWithParam<InterceptCase> {};

// A shot from the origin at 5 units a second.
TEST_P(InterceptTest, MeetsTheTargetWhereItWillBe) {
  const InterceptCase& c = GetParam();
  Vec2 p = BigEnemyFireWaveLead::InterceptPoint({0, 0}, 5, c.at, c.velocity, c.maxSeconds);
  EXPECT_NEAR(p.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(p.y, c.expected.y, 1e-3f);
}

// Head on, 10 - 5t = 5t gives t = 1 and the point (5, 0). For the runaway, 4 + 6t = 5t has no
// solution ahead in time, and the expected aim falls back to where the target is now.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterceptTest,
    ::testing::Values(InterceptCase{"StandingStill", {3, 0}, {0, 0}, 2, {3, 0}},
                      // |(4, 3t)| = 5t at t = 1
                      InterceptCase{"CrossingTheLine", {4, 0}, {0, 3}, 2, {4, 3}},
                      InterceptCase{"CrossingButLookingOnlyHalfASecondAhead", {4, 0}, {0, 3}, 0.5f, {4, 1.5f}},
                      // as fast as the shot, straight at it: they meet half way
                      InterceptCase{"ComingHeadOn", {10, 0}, {-5, 0}, 2, {5, 0}},
                      InterceptCase{"RunningAwayFasterThanTheShot", {4, 0}, {6, 0}, 2, {4, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two shots 0.6 s apart from (4, 0); the witch climbs steadily from (-4, -3).
constexpr const char* kLeadWave = R"({
  "name": "TestLead", "layer": 9,
  "components": [
    {"type": "BigEnemyFireWave", "MyFires": ["Early", "Late"], "OnOneByOne": true, "OnInterval": 0.6},
    {"type": "BigEnemyFireWaveLead", "MaxLeadSeconds": 3}
  ],
  "children": [
    {"name": "Early", "layer": 9, "rotation": 180, "active": false,
     "components": [{"type": "CircleCollider2D", "radius": 0.15}, {"type": "BigEnemyFireWaveOne", "MovingSpeed": 6}]},
    {"name": "Late", "layer": 9, "rotation": 180, "active": false,
     "components": [{"type": "CircleCollider2D", "radius": 0.15}, {"type": "BigEnemyFireWaveOne", "MovingSpeed": 6}]}
  ]
})";

// Three rows of one shot each, falling straight down at 2 units a second.
constexpr const char* kCurtainWave = R"({
  "name": "TestCurtain", "layer": 9,
  "components": [
    {"type": "BigEnemyFireWave", "MyFires": ["Low", "Mid", "High"]},
    {"type": "BigEnemyFireWaveCurtain", "Top": 7, "CentreX": -3, "SwayAmplitude": 1, "SwayPeriod": 2,
     "SwayWaveLength": 4}
  ],
  "children": [
    {"name": "Low", "layer": 9, "position": [0, 0, 0], "rotation": -90,
     "components": [{"type": "BigEnemyFireWaveOne", "MovingSpeed": 2}]},
    {"name": "Mid", "layer": 9, "position": [1, 1, 0], "rotation": -90,
     "components": [{"type": "BigEnemyFireWaveOne", "MovingSpeed": 2}]},
    {"name": "High", "layer": 9, "position": [2, 2, 0], "rotation": -90,
     "components": [{"type": "BigEnemyFireWaveOne", "MovingSpeed": 2}]}
  ]
})";

// Writes both test waves as templates and sets up a witch, the interface and the firing pools, so
// a test just instantiates a wave by name and steps frames.
class BossPatternTest : public gametest::PlaySceneFixture {
 protected:
  BossPatternTest() {
    game::WaveHandler::instance.reset();
    assets.Write("templates/TestLead.json", kLeadWave);
    assets.Write("templates/TestCurtain.json", kCurtainWave);
    WritePlaceholders({"PlayerDeathSkulls"});
    witch = BuildWitchStandIn({-4, -3, 0});
    witch->GetComponent<engine::BoxCollider2D>()->size = {0.6f, 0.6f};
    BuildInterface([&](GameObject&) {});
    BuildFiringPools();
  }
  // The wave handler instance and the time scale are static and outlive the fixture. Without the
  // reset, the pause test would leave time stopped for whatever test runs next.
  ~BossPatternTest() override {
    game::WaveHandler::instance.reset();
    engine::Time::SetTimeScale(1);
  }

  // Steps frame by frame with the witch flying at `velocity` until she is hit or time runs out.
  void FlyWitch(Vec3 velocity, double seconds) {
    // The world steps first and she moves after it, so a shot aiming in a frame sees where the
    // previous pass left her. The loop ends early once a hit deactivates her.
    for (int i = 0; i < std::lround(seconds * 60) && witch->activeSelf(); ++i) {
      world.Frame(1.0 / 60);
      witch->transform().Translate(velocity * (1.0f / 60));
    }
  }

  // The rotation is in degrees and 0 points right, so a shot drawn at 180 heads for (-1, 0).
  static Vec2 Heading(const GameObject& shot) {
    float r = shot.transform().rotation() / engine::kRad2Deg;
    return {std::cos(r), std::sin(r)};
  }
  // The angle in degrees, without a sign. Rounding can push the cosine of two parallel vectors
  // just past 1, where acos gives NaN and a less-than check would fail, hence the clamp.
  static float AngleBetween(Vec2 a, Vec2 b) {
    float cosine = a.normalized().dot(b.normalized());
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * engine::kRad2Deg;
  }

  GameObject* witch = nullptr;
};

// The straight aim takes about 1.4 s to cover 8.5 units at speed 6, and she climbs some 3.5 units
// meanwhile. The later shot leaves with her near y -1.5 and meets her about 1.4 s on, near y 1.9,
// well inside the 3 s lead limit and the 4 s flight.
TEST_F(BossPatternTest, ALeadingShotMeetsTheWitchOnHerCourseWhereTheFirstAimedShotMisses) {
  engine::Instantiate(world, "TestLead", {4, 0, 0});
  GameObject* early = world.FindPath("TestLead/Early");
  GameObject* late = world.FindPath("TestLead/Late");
  ASSERT_TRUE(early && late);
  Frames(1);
  EXPECT_LT(AngleBetween(Heading(*early), Vec2{-8, -3}), 0.5f)
      << "before her course is known the first shot aims straight at her";

  FlyWitch({0, 2.5f, 0}, 4);

  EXPECT_FALSE(witch->activeSelf()) << "the second shot, aimed ahead of her, hits";
  // Looked up by path again, because the pointer taken before the flight would dangle once the
  // shot is destroyed.
  EXPECT_FALSE(world.FindPath("TestLead/Late")) << "spent on her";
  EXPECT_TRUE(world.FindPath("TestLead/Early")) << "the first shot passed below her";
}

// Late is let go at 0.6 s, so after 1 s it has had its chance to aim. Its drawn rotation of 180
// must still stand.
TEST_F(BossPatternTest, WithTheWitchGoneTheShotsKeepTheirDrawnHeading) {
  witch->SetActive(false);
  engine::Instantiate(world, "TestLead", {4, 0, 0});
  RunFor(1);
  EXPECT_LT(AngleBetween(Heading(*world.FindPath("TestLead/Late")), Vec2{-1, 0}), 1e-2f);
}

struct HangCase {
  const char* name;
  bool followWitch;
  bool witchThere;
  float expectedX;
};

// The base fixture is already a gtest Test, so just the parameter interface is added.
// TestWithParam would bring in a second Test base.
class CurtainHangTest : public BossPatternTest, public ::testing::WithParamInterface<HangCase> {};

TEST_P(CurtainHangTest, HangsAtTheTopWhereverTheBossIs) {
  const HangCase& c = GetParam();
  // Her x of -6, the curtain's centre of -3 and the spawn x of 8 all differ, so the result shows
  // which one was used.
  witch->transform().SetPosition({-6, 0, 0});
  witch->SetActive(c.witchThere);
  std::string text = kCurtainWave;
  // Swaps the five characters of the quoted key for the new setting followed by that same key,
  // which keeps the JSON valid. The template has to be rewritten before the wave is instantiated.
  if (c.followWitch) text.replace(text.find("\"Top\""), 5, "\"FollowWitch\": true, \"Top\"");
  assets.Write("templates/TestCurtain.json", text);
  GameObject* wave = engine::Instantiate(world, "TestCurtain", {8, -2, 0});
  Frames(1);
  EXPECT_NEAR(wave->transform().position().x, c.expectedX, 1e-4f);
  EXPECT_NEAR(wave->transform().position().y, 7, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurtainHangTest,
                         ::testing::Values(HangCase{"AtItsOwnCentre", false, true, -3},
                                           HangCase{"OverTheWitch", true, true, -6},
                                           HangCase{"AtItsCentreWhenSheIsGone", true, false, -3}),
                         [](const auto& info) { return std::string(info.param.name); });

// Offsets count from the hanging place, not from the middle of the swing. Mid is hung at one end
// of its swing, so over a period of 2 s it goes 0, -1, -2, -1, 0, while Low goes 0, 1, 0, -1, 0.
struct SwayCase {
  float seconds;
  std::vector<float> offsets;  // Low, Mid, High: how far each has swung from where it was hung
};

class CurtainSwayTest : public BossPatternTest, public ::testing::WithParamInterface<SwayCase> {};

// The rows stand a quarter of the wave length apart, so each swings a quarter
// period behind the row below it while all of them fall at their own speed.
TEST_P(CurtainSwayTest, ShotsSwayAsTheyFallEachRowBehindTheOneBelow) {
  const SwayCase& c = GetParam();
  witch->SetActive(false);  // out of the way
  GameObject* wave = engine::Instantiate(world, "TestCurtain", {8, -2, 0});
  Frames(1);
  // Waits on the curtain's own clock, the one the expected fall is worked out from. The small
  // margin keeps a rounded sum from costing an extra frame, in which a row in mid-swing moves
  // about 0.05, five times the sideways tolerance.
  auto* curtain = wave->GetComponent<game::BigEnemyFireWaveCurtain>();
  while (curtain->Elapsed < c.seconds - 1e-4f) Frames(1);

  const char* rows[] = {"Low", "Mid", "High"};
  for (int row = 0; row < 3; ++row) {
    Vec3 at = world.FindPath(std::string("TestCurtain/") + rows[row])->transform().position();
    // Rows are drawn one unit apart both ways below a wave hung at (-3, 7). Mid therefore starts
    // at (-2, 8) and, falling at 2 units a second, is at y 6 after 1 s.
    EXPECT_NEAR(at.x - (-3 + row), c.offsets[row], 0.01f) << rows[row];
    EXPECT_NEAR(at.y, 7 + row - 2 * curtain->Elapsed, 0.05f) << rows[row] << " falls at its own speed";
  }
}

// The times are quarter periods of the sway, and the last is a full one, which brings the rows
// back under their starting places.
INSTANTIATE_TEST_SUITE_P(Times, CurtainSwayTest,
                         ::testing::Values(SwayCase{0.5f, {1, -1, -1}}, SwayCase{1, {0, -2, 0}},
                                           SwayCase{1.5f, {-1, -1, 1}}, SwayCase{2, {0, 0, 0}}),
                         [](const auto& info) {
                           // Test names can't hold a decimal point, so 0.5 s becomes At5Tenths.
                           return "At" + std::to_string(int(info.param.seconds * 10)) + "Tenths";
                         });

// At half a second Mid is halfway through its swing, where it moves sideways fastest, and it is
// falling too, so a slip would show. The reference position is read with time already stopped,
// which lets the comparison be exact.
TEST_F(BossPatternTest, APausedCurtainHoldsStill) {
  witch->SetActive(false);
  engine::Instantiate(world, "TestCurtain", {8, -2, 0});
  RunFor(0.5);
  engine::Time::SetTimeScale(0);
  Frames(1);
  Vec3 before = world.FindPath("TestCurtain/Mid")->transform().position();
  RunFor(1);
  EXPECT_EQ(world.FindPath("TestCurtain/Mid")->transform().position(), before);
}

}  // namespace
