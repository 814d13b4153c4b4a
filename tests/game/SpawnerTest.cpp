// The continuous spawner's picks by stage and level, the point mover's order
// of points and waits, and the remover that keeps flown-off things from
// piling up.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/Random.h"
#include "game/core/GameManager.h"
#include "game/play/waves/EnemiesManager.h"
#include "game/play/waves/LeaveAreaDestroyer.h"
#include "game/play/waves/WaveSystem.h"
#include "tests/game/GameAssets.h"
#include "tests/game/GameFixture.h"

using engine::GameObject;
using engine::Vec3;
using game::EnemiesManager;
using game::GameManager;

namespace {

class SpawnerTest : public gametest::GameFixture {
 protected:
  SpawnerTest() {
    engine::Random::Seed(11);
    for (int n = 1; n <= 20; ++n)
      assets.Write("templates/Enemy" + std::to_string(n) + ".json", R"({"name": "Enemy)" + std::to_string(n) + R"("})");
  }

  EnemiesManager* NewSpawner(bool running) {
    GameObject& go = world.CreateObject("Spawner");
    go.SetActive(running);
    return go.AddComponent<EnemiesManager>();
  }
  // Enemy number -> how many of that kind are in the scene (or only in flight).
  std::map<int, int> Spawned(bool inFlightOnly = false) const {
    std::map<int, int> kinds;
    world.ForEachObject([&](const GameObject& go) {
      if (go.name.rfind("Enemy", 0) != 0 || (inFlightOnly && !go.activeInHierarchy())) return;
      ++kinds[std::stoi(go.name.substr(5))];
    });
    return kinds;
  }
  void RunFor(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

  gametest::GameAssets assets;
};

// The first enemy is drawn before the level's limits are set.
TEST_F(SpawnerTest, TheFirstEnemyIsOneOrTwoWhateverTheStageAndLevel) {
  const std::pair<int, int> levels[] = {{1, 1}, {2, 6}, {3, 9}, {5, 10}};
  int twos = 0;
  const int trials = 400;
  for (int i = 0; i < trials; ++i) {
    GameManager::CurrentStage = levels[i % 4].first;
    GameManager::CurrentStageLevel = levels[i % 4].second;
    EnemiesManager* spawner = NewSpawner(true);
    Frames(1);
    std::map<int, int> kinds = Spawned();
    ASSERT_EQ(kinds.size(), 1u);
    int first = kinds.begin()->first;
    ASSERT_TRUE(first == 1 || first == 2) << "first enemy " << first;
    twos += first == 2;
    world.DestroyImmediate(spawner->gameObject());
    std::vector<GameObject*> spawned;
    for (const auto& root : world.activeScene().roots) spawned.push_back(root.get());
    for (GameObject* go : spawned) world.DestroyImmediate(*go);
  }
  EXPECT_NEAR(twos / static_cast<double>(trials), 0.3, 0.06);
}

TEST_F(SpawnerTest, AfterTheFirstStageOneLevelOneBringsOnesAndRareThrees) {
  GameManager::CurrentStage = 1;
  GameManager::CurrentStageLevel = 1;
  NewSpawner(true);
  RunFor(199.9);
  std::map<int, int> kinds = Spawned();
  int total = 0;
  for (auto [n, count] : kinds) total += count;
  EXPECT_NEAR(total, 200, 5) << "about one a second from the start";
  EXPECT_LE(kinds[2], 1) << "a two only as the very first";
  EXPECT_EQ(kinds[1] + kinds[2] + kinds[3], total);
  EXPECT_NEAR(kinds[3] / static_cast<double>(total), 0.3, 0.07);
  world.ForEachObject([](const GameObject& go) {
    if (go.name.rfind("Enemy", 0) != 0) return;
    Vec3 p = go.transform().position();
    EXPECT_TRUE(p.x >= 13.5f && p.x <= 16 && p.y >= -5 && p.y <= 5 && p.z == 0) << p.x << " " << p.y;
  });
}

struct LimitsRow {
  int stage, firstLevel, lastLevel, min, max;
};

class SpawnerLimitsTest : public SpawnerTest, public ::testing::WithParamInterface<LimitsRow> {};

// Every row of the table: its limits, the rare pick one above the range and
// the uniform pick over the range without its top.
TEST_P(SpawnerLimitsTest, EachLevelOfTheRowGetsItsLimitsAndPicks) {
  const LimitsRow& row = GetParam();
  EnemiesManager* spawner = NewSpawner(false);
  for (int level = row.firstLevel; level <= row.lastLevel; ++level) {
    SCOPED_TRACE("stage " + std::to_string(row.stage) + " level " + std::to_string(level));
    spawner->SetLimitsForLevel(row.stage, level);
    EXPECT_EQ(spawner->MinLimit, row.min);
    EXPECT_EQ(spawner->MaxLimit, row.max + 1);
    EXPECT_EQ(spawner->PickEnemyNumber(0), row.max + 1);
    EXPECT_EQ(spawner->PickEnemyNumber(0.299f), row.max + 1);
    std::map<int, int> uniform;
    for (int i = 0; i < 400; ++i) ++uniform[spawner->PickEnemyNumber(0.3f + 0.7f * engine::Random::Value())];
    EXPECT_EQ(uniform.begin()->first, row.min);
    EXPECT_EQ(uniform.rbegin()->first, row.max - 1);
    EXPECT_EQ(static_cast<int>(uniform.size()), row.max - row.min);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpawnerLimitsTest,
    ::testing::Values(LimitsRow{1, 1, 2, 1, 2}, LimitsRow{1, 3, 4, 1, 3}, LimitsRow{1, 5, 6, 2, 4},
                      LimitsRow{1, 7, 8, 2, 5}, LimitsRow{1, 9, 10, 3, 6}, LimitsRow{2, 1, 2, 2, 5},
                      LimitsRow{2, 3, 4, 3, 6}, LimitsRow{2, 5, 6, 3, 7}, LimitsRow{2, 7, 8, 4, 8},
                      LimitsRow{2, 9, 10, 5, 9}, LimitsRow{3, 1, 2, 4, 9}, LimitsRow{3, 3, 4, 5, 10},
                      LimitsRow{3, 5, 6, 6, 11}, LimitsRow{3, 7, 8, 7, 12}, LimitsRow{3, 9, 10, 8, 13},
                      LimitsRow{4, 1, 2, 8, 13}, LimitsRow{4, 3, 6, 9, 14}, LimitsRow{4, 7, 10, 10, 15},
                      LimitsRow{5, 1, 2, 10, 15}, LimitsRow{5, 3, 4, 11, 16}, LimitsRow{5, 5, 6, 12, 17},
                      LimitsRow{5, 7, 8, 12, 18}, LimitsRow{5, 9, 10, 12, 19}));

TEST_F(SpawnerTest, OutsideTheTableTheLimitsStayAsTheyAre) {
  EnemiesManager* spawner = NewSpawner(false);
  spawner->SetLimitsForLevel(3, 4);
  for (auto [stage, level] : {std::pair{0, 1}, {6, 3}, {2, 11}, {5, 12}}) {
    spawner->SetLimitsForLevel(stage, level);
    EXPECT_EQ(spawner->MinLimit, 5) << stage << "/" << level;
    EXPECT_EQ(spawner->MaxLimit, 11) << stage << "/" << level;
  }
}

TEST_F(SpawnerTest, OverManyDrawsTheRarePickComesAThirdOfTheTimeLess) {
  EnemiesManager* spawner = NewSpawner(false);
  spawner->SetLimitsForLevel(2, 5);  // 3 to 6, rare 8
  std::map<int, int> picks;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++picks[spawner->PickEnemyNumber(engine::Random::Value())];
  EXPECT_NEAR(picks[8] / static_cast<double>(draws), 0.3, 0.015);
  for (int n = 3; n <= 6; ++n) EXPECT_NEAR(picks[n] / static_cast<double>(draws), 0.7 / 4, 0.015) << n;
  EXPECT_EQ(picks[7], 0);
}

// Three points with waits [never read, 2, 3]; the first point is moved at
// 10 s, and a looping tour follows it.
struct TourSample {
  double at;
  Vec3 looping, once;
};

class PointMoverTest : public SpawnerTest, public ::testing::WithParamInterface<bool> {
 protected:
  game::WaveSystem* NewMover(bool loop) {
    GameObject& root = world.CreateObject("Mover");
    root.SetActive(false);
    auto* mover = root.AddComponent<game::WaveSystem>();
    auto point = [&](const char* name, Vec3 at) {
      GameObject& p = world.CreateObject(name, &root);
      p.transform().SetPosition(at);
      return engine::Ref<GameObject>(&p);
    };
    mover->WavePathPoints = {point("P0", {0, 0, 0}), point("P1", {4, 0, 0}), point("P2", {4, 4, 0})};
    mover->WavePathPointsWait = {9, 2, 3};
    mover->IsInLoop = loop;
    mover->enemy = &world.CreateObject("Rounds");
    mover->enemy->transform().SetPosition({-4, 0, 0});
    mover->enemy2 = &world.CreateObject("Glider");
    mover->enemy3 = &world.CreateObject("Riser");
    mover->enemy3->transform().SetPosition({0, -5, 0});
    root.SetActive(true);
    return mover;
  }
};

TEST_P(PointMoverTest, VisitsThePointsInOrderWithTheirWaits) {
  const bool loop = GetParam();
  game::WaveSystem* mover = NewMover(loop);
  const Vec3 p0{0, 0, 0}, p1{4, 0, 0}, p2{4, 4, 0}, moved{-2, -2, 0};
  const TourSample samples[] = {
      {0.5, {-2, 0, 0}, {-2, 0, 0}},  // first leg, linear by default
      {2.9, p0, p0},                  // waits entry 1 (2 s), not entry 0
      {3.5, {2, 0, 0}, {2, 0, 0}},
      {6.9, p1, p1},      // waits entry 2 (3 s)
      {12.9, p2, p2},     // the loop's stay of 5 s
      {14.2, moved, p2},  // back to the first point, where it now is
      {15.9, moved, p2},
      {17.2, p1, p2},
  };
  double now = 0;
  for (const TourSample& s : samples) {
    RunFor(s.at - now);
    now = s.at;
    if (now > 10 && mover->WavePathPoints[0]->transform().position() == p0)
      mover->WavePathPoints[0]->transform().SetPosition(moved);
    Vec3 expected = loop ? s.looping : s.once;
    EXPECT_LT(Distance(mover->enemy->transform().position(), expected), 0.15f) << "at " << s.at << " s";
  }
  EXPECT_LT(Distance(mover->enemy3->transform().position(), {5, 5, 0}), 0.01f) << "the two drifts add up";
  EXPECT_LT(Distance(mover->enemy2->transform().position(), p2), 0.01f) << "the whole path in 10 s";
}

INSTANTIATE_TEST_SUITE_P(LoopOrNot, PointMoverTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Looping" : "Once"; });

struct EdgeCase {
  Vec3 at;
  bool removed;
};

class LeaveAreaTest : public SpawnerTest, public ::testing::WithParamInterface<EdgeCase> {};

// Spawn points (x up to 16) and the whole view stay; far off to the left,
// right, top or bottom goes.
TEST_P(LeaveAreaTest, RemovesOnlyWhatHasLeftThePlayArea) {
  GameObject& go = world.CreateObject("Thing");
  go.AddComponent<game::LeaveAreaDestroyer>();
  go.transform().SetPosition(GetParam().at);
  Frames(1);
  EXPECT_EQ(world.FindPath("Thing") == nullptr, GetParam().removed);
}

INSTANTIATE_TEST_SUITE_P(Edges, LeaveAreaTest,
                         ::testing::Values(EdgeCase{{16, 5, 0}, false}, EdgeCase{{-9.6f, -6.4f, 0}, false},
                                           EdgeCase{{-19.9f, 11.9f, 0}, false}, EdgeCase{{-20.1f, 0, 0}, true},
                                           EdgeCase{{24.1f, 0, 0}, true}, EdgeCase{{0, 12.1f, 0}, true},
                                           EdgeCase{{0, -12.1f, 0}, true}));

TEST_F(SpawnerTest, AnEmptyWaveGoesOnceItsLastProjectileHasGone) {
  GameObject& wave = world.CreateObject("Wave");
  wave.AddComponent<game::LeaveAreaDestroyer>()->WhenEmpty = true;
  GameObject& shot = world.CreateObject("Shot", &wave);
  shot.AddComponent<game::LeaveAreaDestroyer>();
  Frames(2);
  ASSERT_TRUE(world.FindPath("Wave"));
  shot.transform().SetPosition({-30, 0, 0});
  Frames(2);
  EXPECT_FALSE(world.FindPath("Wave"));
}

// Ten minutes of a spawner: the spawned enemies fly off to the left and are
// switched off there, to be sent out again, so the scene stays the size of
// what is on screen. Every kind of the level's range is stocked when the
// spawner starts, with as many as can fly at once, and the stock never grows.
TEST_F(SpawnerTest, TenMinutesOfSpawningDoNotPileUp) {
  for (int n = 1; n <= 20; ++n)
    assets.Write("templates/Enemy" + std::to_string(n) + ".json", R"({"name": "Enemy)" + std::to_string(n) + R"(",
      "layer": 9, "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D", "bodyType": "Kinematic"},
      {"type": "Enemy", "speed": 4, "KillParticleName": "Hit1"}, {"type": "LeaveAreaDestroyer"}]})");
  assets.Write("templates/Hit1.json", R"({"name": "Hit1"})");
  GameManager::CurrentStage = 1;
  GameManager::CurrentStageLevel = 7;  // 2 to 4, rare 5
  NewSpawner(true);
  Frames(1);
  // An enemy lives (16 + 20) / 4 = 9 s; one more for the frame one leaves as another comes.
  const int stock = 9 + 2;
  std::map<int, int> stocked = Spawned(false);
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(stocked[n], stock) << "Enemy" << n;
  std::map<int, int> mostInFlight;
  int most = 0, fewest = 1000;
  for (int frame = 0; frame < 600 * 60; ++frame) {
    Frames(1);
    int total = 0;
    for (auto [n, count] : Spawned(true)) {
      total += count;
      mostInFlight[n] = std::max(mostInFlight[n], count);
    }
    if (frame >= 60 * 60) most = std::max(most, total), fewest = std::min(fewest, total);
  }
  EXPECT_GE(fewest, 8) << "enemies keep coming";
  EXPECT_LE(most, 11) << "about ten in flight at any time";
  EXPECT_EQ(Spawned(false), stocked) << "the stock never grows";
  for (auto [n, count] : mostInFlight) EXPECT_LE(count, stocked[n]) << "Enemy" << n;
}

}  // namespace
