// The boss: its health and the slider that shows it, the fly-in, tour and
// fire-wave timeline, the pause a fire wave makes, the fire waves' shots, and
// a fight that goes on after the witch is brought back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/services/Random.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "game/play/player/Fire.h"
#include "game/play/player/FirePooling.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/waves/BigEnemy.h"
#include "game/play/waves/BigEnemyFireWave.h"
#include "game/play/waves/BigEnemyFireWaveWall.h"
#include "game/play/waves/WaveHandler.h"
#include "game/play/waves/WaveIns.h"
#include "tests/game/PlaySceneFixture.h"

using engine::GameObject;
using engine::Vec3;
using game::BigEnemy;

namespace {

// A boss at the Part's defaults for its timing, touring three points; its one
// fire wave is a single shot flying left from the fire point.
constexpr const char* kBoss = R"({
  "name": "TestBoss", "tag": "BigEnemy", "layer": 9,
  "components": [
    {"type": "BoxCollider2D", "size": [2, 2]},
    {"type": "BigEnemy", "FirePoint": "FirePoint", "KillMeAfterThisFire": 10, "IsInLoop": true,
     "WavePathPoints": [[6, 3, 0], [6, -3, 0], [5, 0, 0]], "WavePathPointsWait": [0, 1, 1],
     "FireWavesName": ["TestShot"]}
  ],
  "children": [
    {"name": "FirePoint", "position": [-1, 0, 0]},
    {"name": "Bar", "children": [{"name": "Health", "components": [{"type": "Slider"}]}]}
  ]
})";

// Nothing in this template removes a spent wave, so fired waves stay active and `FireWaves()`
// gives the number fired so far.
constexpr const char* kShotWave = R"({
  "name": "TestShot", "layer": 9,
  "components": [{"type": "BigEnemyFireWave", "MyFires": ["Shot"]}],
  "children": [
    {"name": "Shot", "layer": 9, "rotation": 180,
     "components": [{"type": "CircleCollider2D", "radius": 0.2}, {"type": "BigEnemyFireWaveOne"}]}
  ]
})";

// Above every line a boss's shot can fly along.
constexpr Vec3 kSafe{-8, 5.5f, 0};

class BossTest : public gametest::PlaySceneFixture {
 protected:
  BossTest() {
    // A fixed seed makes whatever the fight draws at random come out the same on each run.
    engine::Random::Seed(7);
    game::WaveHandler::instance.reset();
    WriteBoss("TestBoss", 10);
    // The resumed-fight test does not call `CreateBoss`; the boss it finds once the waves are
    // cleared comes from this template, which holds the same boss under another file name.
    WriteBoss("Stage1SmallEnemy", 10);
    assets.Write("templates/TestShot.json", kShotWave);
    WritePlaceholders({"BigEnemyDeathSkull", "PlayerDeathSkulls", "FireWorks"});
    BuildPlayScene();
  }
  ~BossTest() override { game::WaveHandler::instance.reset(); }

  void WriteBoss(const std::string& name, int health) {
    // The searched text must match `kBoss` letter for letter: otherwise `find` returns `npos` and
    // `replace` throws. The file is overwritten, so a test can change the health as long as it
    // does so before it creates the boss.
    std::string text = kBoss;
    const std::string at = "\"KillMeAfterThisFire\": 10";
    text.replace(text.find(at), at.size(), "\"KillMeAfterThisFire\": " + std::to_string(health));
    assets.Write("templates/" + name + ".json", text);
  }

  // The play interface with its panels, the witch out of the shots' way, her fire
  // (firing) and the hit effects.
  void BuildPlayScene() {
    // The witch has to exist before the interface is built, because the callback below hands her
    // to `PlayerWitch`.
    witch = BuildWitchStandIn(kSafe);
    BuildInterface([&](GameObject& uiRoot) {
      // Panels start hidden, so finding one active later means the game opened it.
      auto panel = [&](const char* name) {
        GameObject& go = world.CreateObject(name, &uiRoot);
        go.SetActive(false);
        return engine::Ref<GameObject>(&go);
      };
      ui->CompletePanel = panel("CompletePanel");
      ui->GameOverPanel = panel("GameOverPanel");
      ui->GameOverResumePanel = panel("GameOverResumePanel");
      ui->PlayerWitch = witch;
    });
    BuildFiringPools();

    bolt = &world.CreateObject("Bolt");
    bolt->tag = "Fire";
    bolt->layer = 10;
    // Inactive until `HitWith` needs it, so it cannot strike anything while a test is setting up.
    // Its speed of 0 keeps it where it is put.
    bolt->SetActive(false);
    bolt->AddComponent<engine::BoxCollider2D>()->size = {0.3f, 0.3f};
    bolt->AddComponent<game::Fire>()->Speed = 0;
  }

  BigEnemy* CreateBoss(const char* name = "TestBoss") {
    GameObject* go = engine::Instantiate(world, name, {13, 0, 0});
    return go->GetComponent<BigEnemy>();
  }
  double Now() const { return world.clock().time; }

  // One of the witch's projectiles strikes the boss where it stands.
  void HitWith(BigEnemy& boss, int damage) {
    // Damage and position are set before the bolt is switched on, so it does not act with the last
    // hit's values. A hit switches it off again, which is why one bolt serves for any number of
    // hits; the three frames give the contact time to be found and handled.
    bolt->GetComponent<game::Fire>()->ThisFireDamageRate = damage;
    bolt->transform().SetPosition(boss.transform().position());
    bolt->SetActive(true);
    Frames(3);
  }
  int FireWaves() const { return world.CountActiveOfType(game::BigEnemyFireWave::StaticType()); }
  int Bosses() const { return world.CountActiveWithTag("BigEnemy"); }
  // Searches by bare name, so an effect is found whatever its parent is.
  bool Exists(const char* name) const {
    bool found = false;
    world.ForEachObject([&](const GameObject& go) { found = found || go.name == name; });
    return found;
  }

  GameObject* witch = nullptr;
  GameObject* bolt = nullptr;
};

// Positions are compared loosely because they are sampled on whole frames.
MATCHER_P(Near, expected, "") { return Distance(arg, expected) < 0.05f; }

// The length of `sliderTrail` is also the number of hits needed to kill.
struct HealthCase {
  int health;
  int damage;
  std::vector<float> sliderTrail;  // the slider after each hit, the last one killing
};

class BossHealthTest : public BossTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(BossHealthTest, DiesOnTheHitThatReachesItsHealthWithTheSliderFollowing) {
  const HealthCase& c = GetParam();
  WriteBoss("TestBoss", c.health);
  BigEnemy* boss = CreateBoss();
  std::vector<float> trail;
  // The listener is added once the boss is built, so the slider's setup is not in the trail and
  // each entry belongs to a hit.
  boss->EnemyHealthSlider->AddListener([&](float v) { trail.push_back(v); });
  ASSERT_EQ(boss->EnemyHealthSlider->maxValue(), c.health);
  // At 1 s the boss is still flying in, so these hits also show that it can be hurt before it
  // reaches its place.
  RunFor(1);

  const int hitsToKill = static_cast<int>(c.sliderTrail.size());
  for (int hit = 1; hit < hitsToKill; ++hit) {
    HitWith(*boss, c.damage);
    ASSERT_EQ(Bosses(), 1) << "hit " << hit;
    EXPECT_EQ(ShownHitEffects(), hit);
    EXPECT_FALSE(bolt->activeSelf()) << "the projectile goes back to its pool";
  }
  // Taken before the killing hit, since the boss is gone after it. The boss drifts on during the
  // hit's frames, hence the 0.3 allowed between this point and the skull.
  Vec3 lastHitAt = boss->transform().position();
  HitWith(*boss, c.damage);

  EXPECT_EQ(trail, c.sliderTrail);
  EXPECT_EQ(Bosses(), 0);
  EXPECT_EQ(ShownHitEffects(), hitsToKill - 1) << "the killing hit shows no hit effect";
  GameObject* skull = world.FindPath("BigEnemyDeathSkull");
  ASSERT_TRUE(skull);
  EXPECT_LT(Distance(skull->transform().position(), lastHitAt), 0.3f);
  EXPECT_FALSE(fire->IsInvoking("Firing"));
  EXPECT_TRUE(ui->CompletePanel->activeSelf()) << "the boss's death completes the level";
}

// Ten health at 3 a hit leaves 7, 4 and 1; the fourth hit brings the total to 12, and the slider
// stops at 0 instead of going to -2.
INSTANTIATE_TEST_SUITE_P(Hits, BossHealthTest,
                         ::testing::Values(HealthCase{10, 3, {7, 4, 1, 0}}, HealthCase{2, 1, {1, 0}},
                                           HealthCase{5, 5, {0}}),
                         [](const auto& info) {
                           return "Health" + std::to_string(info.param.health) + "Damage" +
                                  std::to_string(info.param.damage);
                         });

// Samples are taken just before and just after each event, so an event that comes early or late by
// more than about 0.1 s fails: arrival at 4 s, fire at 5 s and 10 s, first leg at 9 s.
TEST_F(BossTest, TimelineWithTheDefaults) {
  BigEnemy* boss = CreateBoss();
  GameObject& go = boss->gameObject();
  RunFor(3.9);
  EXPECT_FALSE(go.transform().position() == Vec3(5, 0, 0)) << "still flying in";
  RunFor(0.2);
  EXPECT_THAT(go.transform().position(), Near(Vec3(5, 0, 0))) << "at the last point at 4 s";
  RunFor(0.8);  // 4.9 s
  EXPECT_EQ(FireWaves(), 0);
  RunFor(0.2);  // 5.1 s
  EXPECT_EQ(FireWaves(), 1) << "first fire wave at 5 s";
  GameObject* shot = world.FindPath("TestShot/Shot");
  ASSERT_TRUE(shot);
  // The fire point is one unit left of the boss, at x = 4; a shot let go at 5 s has flown about
  // half a unit by now.
  EXPECT_LT(shot->transform().position().x, 4) << "the shot starts at the fire point and flies left";
  RunFor(3.7);  // 8.8 s
  EXPECT_THAT(go.transform().position(), Near(Vec3(5, 0, 0))) << "waits the loop's stay";
  RunFor(0.4);  // 9.2 s
  EXPECT_GT(go.transform().position().y, 0.1f) << "first leg, to point 0, from 9 s";
  RunFor(1);  // 10.2 s
  EXPECT_EQ(FireWaves(), 2) << "the next fire wave 5 s after the first";
}

TEST_F(BossTest, WithoutLoopItHoldsTheLastPointAndStillFires) {
  BigEnemy* boss = CreateBoss();
  boss->IsInLoop = false;
  // One second past the sixth fire wave, so the count does not depend on the exact frame.
  RunFor(31);
  EXPECT_THAT(boss->transform().position(), Near(Vec3(5, 0, 0)));
  // The position alone could not tell whether the tour was flown, since the fly-in and the third
  // leg both end at (5, 0, 0). `current` is 1 on the first leg and 2 once that is done, so 4
  // stands for three finished legs.
  EXPECT_EQ(boss->current, 4);
  EXPECT_EQ(FireWaves(), 6) << "fire waves at 5, 10, ... 30 s";
}

// At 7.1 s the boss waits at its last point for the loop's stay, past the
// pause of the first fire wave (legs of 1 s, waits of 1 s, fire waves at 5 s
// and 10 s holding it for 2 s). Called by name, a step takes the tour over.
TEST_F(BossTest, TheTourStepsCalledByNameTakeTheTourOver) {
  struct Sample {
    double at;
    Vec3 where;
  };
  struct Case {
    const char* step;
    std::vector<Sample> samples;
  } cases[] = {
      // The leg to point 0 at once, then on round the points (the leg from
      // 9.1 s held from 10 s to 12 s).
      {"MoveToNext", {{8.2, {6, 3, 0}}, {12.3, {6, -3, 0}}, {14.5, {5, 0, 0}}}},
      // On to point 1 after its wait, as the delayed call "MoveToNext".
      {"Completed", {{8.0, {5, 0, 0}}, {9.3, {6, -3, 0}}, {11.5, {5, 0, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    BigEnemy* boss = CreateBoss();
    RunFor(7.1);
    boss->type().findMethod(c.step)->call(*boss, engine::Arg{});
    double now = 7.1;
    for (const Sample& sample : c.samples) {
      RunFor(sample.at - now);
      now = sample.at;
      EXPECT_THAT(boss->transform().position(), Near(sample.where)) << "at " << sample.at << " s";
    }
    world.DestroyImmediate(boss->gameObject());
  }
}

// The first leg runs from 9 s to 12 s; a fire wave at 10 s holds it for 2 s.
struct LegCase {
  // An interval of 100 puts the next fire wave far beyond the leg. With 5 the waves come at 5 s
  // and 10 s; the first falls in the stay before the leg and does not shift its start at 9 s.
  float fireWaveInterval;
  double legDone;
};

class BossLegTest : public BossTest, public ::testing::WithParamInterface<LegCase> {};

TEST_P(BossLegTest, AFireWaveDuringALegDelaysItsEnd) {
  BigEnemy* boss = CreateBoss();
  boss->MoveTime = 3;
  boss->WaitForNewFireWave = GetParam().fireWaveInterval;
  RunFor(9);
  ASSERT_EQ(boss->current, 1) << "on the first leg";
  double doneAt = -1;
  // Gives up after 8 s, at about 17 s on the clock. `doneAt` is then still -1, so a leg that never
  // ends fails the check below instead of hanging the test.
  for (int frame = 0; frame < 60 * 8 && doneAt < 0; ++frame) {
    Frames(1);
    if (boss->current == 2) doneAt = Now();
  }
  // `Now()` is compared with the boss's timeline directly, which works because the boss is created
  // before the test runs a frame.
  EXPECT_NEAR(doneAt, GetParam().legDone, 0.05);
  EXPECT_THAT(boss->transform().position(), Near(Vec3(6, 3, 0)));
}

INSTANTIATE_TEST_SUITE_P(Pauses, BossLegTest, ::testing::Values(LegCase{100, 12}, LegCase{5, 14}),
                         [](const auto& info) { return info.param.legDone > 12 ? "FireWaveAt10s" : "NoFireWave"; });

TEST_F(BossTest, AHitDuringAFireWavePauseCountsAsAnyOther) {
  BigEnemy* boss = CreateBoss();
  // Half a second into the two-second pause that the fire wave at 5 s makes.
  RunFor(5.5);
  ASSERT_EQ(FireWaves(), 1);
  HitWith(*boss, 3);
  EXPECT_EQ(boss->EnemyHealthSlider->value(), 7);
  // `CurrentFireHitted` adds up damage, not hits: one hit of 3 makes it 3.
  EXPECT_EQ(boss->CurrentFireHitted, 3);
  EXPECT_EQ(ShownHitEffects(), 1);
}

TEST_F(BossTest, AFireWaveShotKillsTheWitchAndLeavesTheBoss) {
  auto& waveRoot = world.CreateObject("Level");
  // The handler is added while its object is inactive, so it wakes when the finished object is
  // switched on.
  waveRoot.SetActive(false);
  auto* waves = waveRoot.AddComponent<game::WaveHandler>();
  waveRoot.SetActive(true);
  BigEnemy* boss = CreateBoss();
  witch->transform().SetPosition({0, 0, 0});  // in the shot's way
  RunFor(5.1);
  // Read while the shot is in the air: it left x = 4 at 5 s and reaches her at about 5.8 s, so a
  // report caused by its hit would show as a difference afterwards.
  int tally = waves->CurrentWaveTotalEnemies;
  RunFor(1.5);  // the shot flies 4 units to her at 5 units a second

  EXPECT_FALSE(witch->activeSelf());
  EXPECT_TRUE(Exists("PlayerDeathSkulls"));
  EXPECT_FALSE(world.FindPath("TestShot/Shot")) << "the shot is spent on her";
  EXPECT_EQ(waves->CurrentWaveTotalEnemies, tally) << "a shot does not report to the waves";
  EXPECT_FALSE(fire->IsInvoking("Firing"));
  EXPECT_FALSE(ui->PlayPanel->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0) << "the game-over sequence has begun";
  ASSERT_EQ(Bosses(), 1);
  EXPECT_EQ(boss->CurrentFireHitted, 0);
}

// A boss level whose waves are all cleared: the boss comes, touches the
// witch, she is brought back for coins, and she touches it again.
TEST_F(BossTest, AResumedFightHasExactlyOneBoss) {
  game::GameManager::CurrentStage = 1;
  game::GameManager::CurrentStageLevel = 5;
  // Enough coins to pay for bringing her back further down.
  engine::Prefs::SetInt("TotalCoins", 1000);
  auto& level = world.CreateObject("Level");
  level.SetActive(false);
  GameObject& wave = world.CreateObject("Wave1", &level);
  wave.SetActive(false);
  wave.AddComponent<game::WaveIns>();
  auto* waves = level.AddComponent<game::WaveHandler>();
  // The wave list is filled in before the level is activated, so the handler finds its wave when
  // it starts.
  waves->StageWaves = {&wave};
  level.SetActive(true);
  RunFor(1.5);
  // The wave holds no enemies of its own, so this call stands for the report that its last one
  // would make.
  waves->UpdateCurrentWaveStats();  // the wave's last enemy is gone
  Frames(2);
  ASSERT_EQ(Bosses(), 1);
  // Kept for comparison after the resume: a count of one would not reveal a boss that had been
  // replaced by a new one.
  GameObject* boss = engine::FindWithTag("BigEnemy");

  RunFor(4.5);  // the boss has flown in
  witch->transform().SetPosition(boss->transform().position());
  Frames(3);
  ASSERT_FALSE(witch->activeSelf()) << "the boss killed her";
  EXPECT_EQ(Bosses(), 1) << "her death report brings no second boss";

  RunFor(1.5);  // the offer opens in real time
  ui->GameOverResumeCoinsClick();
  RunFor(4.5);  // the countdown
  ASSERT_TRUE(witch->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  // She is moved away before another frame runs; left on the boss she would touch it again at
  // once. The ten seconds that follow leave time for a second boss to turn up.
  witch->transform().SetPosition(kSafe);
  RunFor(10);
  EXPECT_EQ(Bosses(), 1);
  EXPECT_EQ(engine::FindWithTag("BigEnemy"), boss) << "the same boss fights on";

  witch->transform().SetPosition(boss->transform().position());
  Frames(3);
  EXPECT_FALSE(witch->activeSelf());
  RunFor(2);
  EXPECT_EQ(Bosses(), 1);
}

}  // namespace

namespace {

// A column of shots from -6 to 6, as the shipped walls are drawn.
std::string WallWave() {
  // Shot i stands at -6 + 0.6 i, so the 21 shots run from -6 to 6. With its centre held within 3.8
  // and a half width of 1.2, the gap stays within 5 of the middle and has shots on both sides.
  std::string fires, shots;
  for (int i = 0; i < 21; ++i) {
    std::string name = "Shot" + std::to_string(i + 1);
    fires += (i ? ", \"" : "\"") + name + "\"";
    shots += std::string(i ? ", " : "") + R"({"name": ")" + name + R"(", "position": [0, )" +
             std::to_string(-6 + i * 0.6) +
             R"(, 0], "rotation": 180, "components": [{"type": "BigEnemyFireWaveOne"}]})";
  }
  return R"({"name": "Wall", "components": [{"type": "BigEnemyFireWave", "MyFires": [)" + fires +
         R"(]}, {"type": "BigEnemyFireWaveWall", "GapSize": 2.4, "GapLowest": -3.8, "GapHighest": 3.8}], "children": [)" +
         shots + "]}";
}

// Wherever the boss stands, the wall spans the play area's height and the only
// shots missing are those in one gap, which the wave no longer lists.
TEST_F(BossTest, AWallOfFireLeavesOneGapWhereverTheBossStands) {
  assets.Write("templates/Wall.json", WallWave());
  for (float bossY : {-3.0f, 0.0f, 2.5f}) {
    for (int seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE("boss at y " + std::to_string(bossY) + ", seed " + std::to_string(seed));
      // A new seed for each wall varies where the gap falls, and a failing place can be repeated
      // from the trace.
      engine::Random::Seed(seed);
      GameObject* wall = engine::Instantiate("Wall", Vec3{6, bossY, 0}, 0);
      auto* gap = wall->GetComponent<game::BigEnemyFireWaveWall>();
      // Checked before a frame has run: the wall is centred at y = 0 as part of being
      // instantiated, whatever height it was given.
      EXPECT_FLOAT_EQ(wall->transform().position().y, 0);
      EXPECT_GE(gap->GapCentre, -3.8f);
      EXPECT_LE(gap->GapCentre, 3.8f);
      Frames(1);
      int flying = 0;
      for (engine::Transform* shot : wall->transform().children()) {
        float y = shot->position().y;
        EXPECT_GE(std::fabs(y - gap->GapCentre), 1.2f - 1e-4f) << "a shot in the gap at " << y;
        ++flying;
      }
      // At a spacing of 0.6, a gap of 2.4 can take out at most five shots, even counting both
      // edges, which leaves at least 16 of the 21.
      EXPECT_GE(flying, 16);
      // The list must shrink with the children; an entry left behind would refer to a shot that is
      // no longer there.
      EXPECT_EQ(wall->GetComponent<game::BigEnemyFireWave>()->MyFires.size(), static_cast<size_t>(flying));
      // Removed at once, so that the walls of earlier rounds do not pile up in the world.
      engine::DestroyImmediate(*wall);
    }
  }
}

}  // namespace
