// Waves: the timeline of a level (banners, clears, the pause between waves,
// completion or the boss, once), the release of a wave's enemies, their
// arrival count, and the flight of an enemy (entry, hover, attack cycle).
// The last test checks every shipped level layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Assets.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManager.h"
#include "game/play/enemies/EnemyNew.h"
#include "game/play/player/FirePooling.h"
#include "game/play/ui/PlayUIManager.h"
#include "game/play/waves/MyMovement.h"
#include "game/play/waves/WaveHandler.h"
#include "game/play/waves/WaveIns.h"
#include "tests/game/GameAssets.h"
#include "tests/game/GameFixture.h"

using engine::GameObject;
using engine::Vec3;
using game::EnemyNew;
using game::GameManager;
using game::MyMovement;
using game::WaveHandler;
using game::WaveIns;

namespace {

constexpr double kFrame = 1.0 / 60;

// A wave enemy as the waves see it: a flight and the enemy component, no look.
const char* kFoe = R"({"name": "Foe", "tag": "Enemy", "components": [
  {"type": "SpriteRenderer", "flipX": true},
  {"type": "EnemyNew"},
  {"type": "MyMovement", "PathCompleteDuration": 1, "pathtype": "Linear", "pathmode": "SideScroller2D",
   "MyMovementPath": [[14, 0, 0], [6, 0, 0]]}]})";

// Layout of `waves` waves of plain tagged enemies; one-by-one waves keep their enemies inactive.
std::string Layout(const std::vector<int>& waves, bool oneByOne = false, float interval = 1) {
  std::string stageWaves, children;
  for (size_t w = 0; w < waves.size(); ++w) {
    std::string name = "Wave" + std::to_string(w + 1), list, enemies;
    for (int e = 0; e < waves[w]; ++e) {
      std::string en = "E" + std::to_string(e + 1);
      list += (e ? ", \"" : "\"") + name + "/" + en + "\"";
      enemies += std::string(e ? ", " : "") + "{\"name\": \"" + en +
                 "\", \"tag\": \"Enemy\", \"active\": " + (oneByOne ? "false" : "true") + "}";
    }
    stageWaves += (w ? ", \"" : "\"") + name + "\"";
    children += std::string(w ? ", " : "") + "{\"name\": \"" + name +
                "\", \"active\": false, \"components\": [{\"type\": \"WaveIns\", \"OnOneByOne\": " +
                (oneByOne ? "true" : "false") + ", \"OnInterval\": " + std::to_string(interval) +
                ", \"ThisWaveEnemies\": [" + list + "]}], \"children\": [" + enemies + "]}";
  }
  return "{\"name\": \"Level\", \"components\": [{\"type\": \"WaveHandler\", \"StageWaves\": [" + stageWaves +
         "]}], \"children\": [" + children + "]}";
}

class WaveTest : public gametest::GameFixture {
 protected:
  WaveTest() {
    sim = &world.AddSubsystem<engine::AdSimulation>(gametest::QuickViewer());
    engine::Ads::Install(sim->sharedNetworkA(), sim->sharedNetworkB());
    game::AdsManager::instance.reset();
    game::PlayUIManager::instance.reset();
    game::FirePooling::instance.reset();
    WaveHandler::instance.reset();
    engine::Random::Seed(7);
    assets.Write("templates/Foe.json", kFoe);
    // Completion is seen by its fireworks; a boss by its tag.
    assets.Write("templates/FireWorks.json", R"({"name": "FireWorks", "tag": "Celebration"})");
    assets.Write("templates/Stage2SmallEnemy.json", R"({"name": "Small", "tag": "BigEnemy"})");
    assets.Write("templates/Stage2BigEnemy.json", R"({"name": "Big", "tag": "BigEnemy"})");
  }
  ~WaveTest() override { engine::Ads::Uninstall(); }

  // The play interface as the play scene has it, which clones the level's layout.
  void StartLevel(int stage, int level, const std::string& layout) {
    assets.Write("templates/Stage" + std::to_string(stage) + "Level" + std::to_string(level) + ".json", layout);
    GameManager::CurrentStage = stage;
    GameManager::CurrentStageLevel = level;
    auto& root = world.CreateObject("Play");
    root.SetActive(false);
    auto* ui = root.AddComponent<game::PlayUIManager>();
    ui->WaveStatsText = banner = world.CreateObject("Banner", &root).AddComponent<engine::Text>();
    GameObject& complete = world.CreateObject("Complete", &root);
    complete.SetActive(false);
    ui->CompletePanel = completePanel = &complete;
    root.SetActive(true);
    ASSERT_TRUE(WaveHandler::instance) << "the layout was not cloned";
  }

  double Now() const { return world.clock().time + world.clock().deltaTime; }
  void RunTo(double t, const std::function<void()>& eachFrame = {}) {
    while (Now() < t - 1e-9) {
      world.Frame(kFrame);
      if (eachFrame) eachFrame();
    }
  }
  GameObject* Wave(int n) { return WaveHandler::instance->StageWaves[n - 1].get(); }
  GameObject* EnemyOf(int wave, int n) {
    engine::Transform* t = Wave(wave)->transform().Find("E" + std::to_string(n));
    return t ? &t->gameObject() : nullptr;
  }
  // A fresh play scene for the next case of a table.
  void ClearScene() {
    std::vector<GameObject*> roots;
    for (auto& r : world.activeScene().roots) roots.push_back(r.get());
    for (GameObject* r : roots) engine::DestroyImmediate(*r);
    WaveHandler::instance.reset();
    game::PlayUIManager::instance.reset();
  }
  // What an enemy's kill does to the waves: gone now, reported once a second after the last kill.
  void Kill(GameObject& enemy) {
    engine::Destroy(enemy);
    WaveHandler::instance->CancelInvoke("UpdateCurrentWaveStats");
    WaveHandler::instance->Invoke("UpdateCurrentWaveStats", 1);
  }
  int Count(const char* tag) { return static_cast<int>(engine::FindGameObjectsWithTag(tag).size()); }
  bool Completed() { return completePanel->activeSelf(); }

  gametest::GameAssets assets;
  engine::AdSimulation* sim = nullptr;
  engine::Ref<engine::Text> banner;
  engine::Ref<GameObject> completePanel;
};

TEST_F(WaveTest, ThreeWaveLevelTimeline) {
  StartLevel(1, 2, Layout({2, 2, 2}));
  RunTo(0.95);
  EXPECT_EQ(WaveHandler::instance->CurrentWave, 0);
  EXPECT_FALSE(Wave(1)->activeSelf());
  EXPECT_EQ(WaveHandler::instance->TotalWaves, 3);

  double start = 1;
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE("wave " + std::to_string(n));
    RunTo(start - 0.05);
    EXPECT_FALSE(Wave(n)->activeSelf());
    RunTo(start + 0.05);
    EXPECT_EQ(WaveHandler::instance->CurrentWave, n);
    EXPECT_TRUE(Wave(n)->activeSelf());
    for (int other = 1; other <= 3; ++other)
      if (other != n) {
        EXPECT_FALSE(Wave(other)->activeSelf());
      }
    EXPECT_EQ(WaveHandler::instance->CurrentWaveTotalEnemies, 2);
    // Typed out over a second, shown one more, then cleared and hidden.
    RunTo(start + 1.1);
    EXPECT_EQ(banner->text(), "Wave " + std::to_string(n) + "/3");
    EXPECT_TRUE(banner->gameObject().activeSelf());
    RunTo(start + 2.2);
    EXPECT_EQ(banner->text(), "");
    EXPECT_FALSE(banner->gameObject().activeSelf());

    // The last two kills half a second apart: one check, a second after the second kill.
    double lastKill = start + 3;
    RunTo(lastKill - 0.5);
    Kill(*EnemyOf(n, 1));
    RunTo(lastKill);
    Kill(*EnemyOf(n, 2));
    RunTo(lastKill + 0.95);
    EXPECT_TRUE(Wave(n)->activeSelf());
    EXPECT_EQ(WaveHandler::instance->CurrentWaveTotalEnemies, 2);
    RunTo(lastKill + 1.05);
    EXPECT_FALSE(Wave(n)->activeSelf());
    EXPECT_EQ(WaveHandler::instance->CurrentWaveTotalEnemies, 1);
    EXPECT_EQ(Completed(), n == 3);
    start = lastKill + 4;
  }
  EXPECT_EQ(Count("Celebration"), 1);
}

TEST_F(WaveTest, OneWaveLevelCompletesAtTheClearWithoutPause) {
  StartLevel(1, 1, Layout({1}));
  RunTo(2.1);
  EXPECT_EQ(banner->text(), "Wave 1/1");
  Kill(*EnemyOf(1, 1));
  RunTo(3.05);
  EXPECT_FALSE(Completed());
  RunTo(3.15);
  EXPECT_TRUE(Completed());
}

// After the last wave: completion, or the stage's boss announced and created at
// (13, 0, 0); reports that come later change nothing.
TEST_F(WaveTest, EndOfLevelRunsOncePerPlay) {
  struct Case {
    int level;
    const char* banner;  // nullptr: a plain completion
    const char* boss;
  } cases[] = {
      {3, nullptr, nullptr},
      {5, "Stage 2 Small Enemy", "Small"},
      {10, "Stage 2 Big Enemy", "Big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    ClearScene();
    double t0 = Now();
    StartLevel(2, c.level, Layout({1}));
    RunTo(t0 + 3);
    Kill(*EnemyOf(1, 1));
    RunTo(t0 + 4.05);
    EXPECT_EQ(Completed(), c.boss == nullptr);
    EXPECT_EQ(Count("BigEnemy"), c.boss ? 1 : 0);
    RunTo(t0 + 5.1);
    EXPECT_EQ(banner->text(), c.banner ? c.banner : "");
    WaveHandler::instance->UpdateCurrentWaveStats();  // stray reports after the end
    RunTo(t0 + 6.6);
    WaveHandler::instance->UpdateCurrentWaveStats();
    RunTo(t0 + 8.1);
    if (c.boss) {
      auto bosses = engine::FindGameObjectsWithTag("BigEnemy");
      ASSERT_EQ(bosses.size(), 1u);
      EXPECT_EQ(bosses[0]->name, c.boss);
      Vec3 at = bosses[0]->transform().position();
      EXPECT_FLOAT_EQ(at.x, 13);
      EXPECT_FLOAT_EQ(at.y, 0);
      EXPECT_FLOAT_EQ(at.z, 0);
      EXPECT_FALSE(Completed());
      EXPECT_EQ(Count("Celebration"), 0);
    } else {
      EXPECT_TRUE(Completed());
      EXPECT_EQ(Count("Celebration"), 1);
      EXPECT_EQ(Count("BigEnemy"), 0);
    }
    // Announced once: a second announcement would still be on show.
    EXPECT_EQ(banner->text(), "");
    EXPECT_FALSE(banner->gameObject().activeSelf());
  }
}

// She dies touching the last enemy of the last wave and the resume is refused,
// so time runs again while the offer is open: the enemy's report must not
// complete the level then. A resume lets the held check run; a lost run never does.
TEST_F(WaveTest, NoCompletionWhileTheGameOverFlowIsOpen) {
  struct Case {
    const char* then;
    const char* step;  // after the refusal; nullptr: the offer stays open
    bool completes;
  } cases[] = {
      {"the offer stays open", nullptr, false},
      {"she is resumed", "GameOverResumeSuccess", true},
      {"the run ends", "CloseGameOverResume", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then);
    ClearScene();
    double t0 = Now();
    StartLevel(1, 2, Layout({1}));
    RunTo(t0 + 2.5);
    auto* ui = game::PlayUIManager::instance.get();
    Kill(*EnemyOf(1, 1));  // her contact reports the way a kill does
    ui->StartCoroutine("OnGameOver");
    for (int i = 0; i < 120; ++i) world.Frame(kFrame);  // frozen: the offer opens in real time
    ui->StartCoroutine("CantGameOverResume", engine::Arg::String("Not Enough Coins"));
    for (int i = 0; i < 3 * 60; ++i) world.Frame(kFrame);  // the refusal, then time runs again
    ASSERT_EQ(engine::Time::timeScale(), 1);
    RunTo(Now() + 2);  // the report has come
    EXPECT_EQ(WaveHandler::instance->CurrentWaveTotalEnemies, 0);
    EXPECT_FALSE(Completed());
    if (c.step) {
      if (std::string(c.step) == "GameOverResumeSuccess") ui->StartCoroutine(c.step);
      else ui->CloseGameOverResume();
    }
    for (int i = 0; i < 6 * 60; ++i) world.Frame(kFrame);
    EXPECT_EQ(Completed(), c.completes);
    EXPECT_EQ(Count("Celebration"), c.completes ? 1 : 0);
  }
}

// The last wave cleared while its own banner is still up: the boss's banner
// starts from an empty text and stays its full second after typing.
TEST_F(WaveTest, ABannerTextReplacesTheOneStillUp) {
  StartLevel(2, 5, Layout({1}));
  RunTo(1.2);
  Kill(*EnemyOf(1, 1));  // reported at 2.2, while "Wave 1/1" waits for its hide at 3
  RunTo(2.3);
  EXPECT_EQ(banner->text().rfind("Wave", 0), std::string::npos) << banner->text();
  EXPECT_LT(banner->text().size(), std::string("Stage 2 Small Enemy").size());
  RunTo(3.6);
  EXPECT_EQ(banner->text(), "Stage 2 Small Enemy");
  EXPECT_TRUE(banner->gameObject().activeSelf());
  RunTo(4.3);
  EXPECT_EQ(banner->text(), "");
  EXPECT_FALSE(banner->gameObject().activeSelf());
}

// A one-by-one wave cleared while enemies are still unreleased: the report
// finds nothing active, the wave goes and its last enemies never come. A stray
// report in the pause that follows does not bring a wave early.
TEST_F(WaveTest, UnreleasedEnemiesDoNotHoldTheWaveOpen) {
  StartLevel(1, 2, Layout({3, 1, 1}, true, 5));
  RunTo(1.5);
  ASSERT_TRUE(EnemyOf(1, 1)->activeSelf());
  EXPECT_FALSE(EnemyOf(1, 2)->activeSelf());
  Kill(*EnemyOf(1, 1));
  RunTo(2.6);
  EXPECT_FALSE(Wave(1)->activeSelf());
  RunTo(3);
  WaveHandler::instance->UpdateCurrentWaveStats();
  RunTo(5.55);
  EXPECT_EQ(WaveHandler::instance->CurrentWave, 2);
  RunTo(12);
  EXPECT_EQ(WaveHandler::instance->CurrentWave, 2);
  EXPECT_FALSE(EnemyOf(1, 2)->activeSelf());
  EXPECT_FALSE(EnemyOf(1, 3)->activeSelf());
}

TEST_F(WaveTest, OneByOneReleasesAtTheInterval) {
  assets.Write("templates/Squad.json", Layout({5}, true, 1));
  GameObject* level = engine::Instantiate("Squad");
  GameObject* wave = &level->transform().GetChild(0)->gameObject();
  std::vector<double> released(5, -1);
  double elapsed = 0;
  auto look = [&] {
    for (int i = 0; i < 5; ++i)
      if (released[i] < 0 && wave->transform().GetChild(i)->gameObject().activeSelf()) released[i] = elapsed;
  };
  wave->SetActive(true);
  look();
  while (elapsed < 6) {
    world.Frame(kFrame);
    elapsed += kFrame;
    look();
  }
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(released[i], i, 0.05) << "enemy " << i + 1;
  EXPECT_EQ(wave->GetComponent<WaveIns>()->TotalEnemies, 5);
}

// A wave written without ThisWaveEnemies: its children that are enemies, in
// order, are counted, tagged, released one by one and let fire together; a
// child that is not an enemy (a marker) is left alone.
TEST_F(WaveTest, AWaveWithoutAListTakesItsEnemyChildrenInOrder) {
  assets.Write("templates/Listless.json", R"({"name": "Listless", "active": false,
    "components": [{"type": "WaveIns", "OnOneByOne": true, "OnInterval": 1}],
    "children": [
      {"template": "Foe", "name": "A", "tag": "Untagged", "active": false},
      {"name": "Marker", "active": false},
      {"template": "Foe", "name": "B", "active": false},
      {"template": "Foe", "name": "C", "active": false}]})");
  GameObject* wave = engine::Instantiate("Listless");
  auto child = [&](const char* name) { return &wave->transform().Find(name)->gameObject(); };
  auto* ins = wave->GetComponent<WaveIns>();
  ASSERT_EQ(ins->Enemies().size(), 3u) << "known before the wave starts";
  wave->SetActive(true);
  EXPECT_EQ(ins->TotalEnemies, 3);
  ASSERT_EQ(ins->ThisWaveEnemies.size(), 3u);
  const char* order[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ins->ThisWaveEnemies[i].get(), child(order[i]));
    EXPECT_EQ(child(order[i])->tag(), "Enemy");
  }
  world.Frame(kFrame);
  EXPECT_TRUE(child("A")->activeSelf());
  EXPECT_FALSE(child("B")->activeSelf());
  for (int f = 0; f < 70; ++f) world.Frame(kFrame);
  EXPECT_TRUE(child("B")->activeSelf());
  EXPECT_FALSE(child("C")->activeSelf());
  // C leaves at 2 s and flies 1 s: everyone is in place a little after 3 s.
  for (int f = 0; f < 150; ++f) world.Frame(kFrame);
  EXPECT_FALSE(child("Marker")->activeSelf());
  for (const char* name : order) EXPECT_TRUE(child(name)->GetComponent<EnemyNew>()->IsWaveReached) << name;
}

// The stages file, not the code, says which levels end with a boss.
TEST_F(WaveTest, TheStagesFileSaysWhichLevelsEndWithABoss) {
  assets.Write("stages.json", R"({"levelsPerStage": 6, "stages": [
    {"skySet": 1, "music": "M", "bossMusic": "B", "clouds": ["c"], "birds": ["a", "b"],
     "bosses": [], "spawner": []},
    {"skySet": 2, "music": "M", "bossMusic": "B", "clouds": ["c"], "birds": ["a", "b"],
     "bosses": [{"level": 3, "kind": "Big"}], "spawner": []}]})");
  const std::pair<int, bool> cases[] = {{3, true}, {5, false}};
  for (auto [level, boss] : cases) {
    SCOPED_TRACE("level " + std::to_string(level));
    ClearScene();
    double t0 = Now();
    StartLevel(2, level, Layout({1}));
    RunTo(t0 + 3);
    Kill(*EnemyOf(1, 1));
    RunTo(t0 + 5.1);
    EXPECT_EQ(Completed(), !boss);
    EXPECT_EQ(Count("BigEnemy"), boss ? 1 : 0);
    EXPECT_EQ(banner->text(), boss ? "Stage 2 Big Enemy" : "");
  }
}

// Three enemies with entry paths of 1, 2 and 3 seconds. The wave lets them fire
// at the moment the last one arrives; an enemy lost on the way keeps it from ever doing so.
TEST_F(WaveTest, WaveIsInPlaceWhenItsLastEnemyArrives) {
  for (bool loseOne : {false, true}) {
    SCOPED_TRACE(loseOne ? "one enemy killed on the way" : "all arrive");
    ClearScene();
    assets.Write("templates/Trio.json", R"({"name": "Trio", "active": false,
      "components": [{"type": "WaveIns", "ThisWaveEnemies": ["A", "B", "C"]}],
      "children": [
        {"template": "Foe", "name": "A", "override": {"components": {"MyMovement": {"PathCompleteDuration": 1, "MyMovementPath": [[14, 2, 0], [6, 2, 0]]}}}},
        {"template": "Foe", "name": "B", "override": {"components": {"MyMovement": {"PathCompleteDuration": 2, "MyMovementPath": [[14, 0, 0], [6, 0, 0]]}}}},
        {"template": "Foe", "name": "C", "override": {"components": {"MyMovement": {"PathCompleteDuration": 3, "MyMovementPath": [[14, -2, 0], [6, -2, 0]]}}}}]})");
    GameObject* wave = engine::Instantiate("Trio");
    wave->SetActive(true);
    auto* ins = wave->GetComponent<WaveIns>();
    std::vector<engine::Ref<EnemyNew>> enemies;
    for (auto& e : ins->ThisWaveEnemies) enemies.push_back(e->GetComponent<EnemyNew>());
    EXPECT_EQ(wave->transform().Find("A")->gameObject().tag(), "Enemy");
    auto anyReached = [&] {
      for (auto& e : enemies)
        if (e && e->IsWaveReached) return true;
      return false;
    };
    double t0 = Now();
    RunTo(t0 + 0.5);
    if (loseOne) engine::Destroy(wave->transform().Find("B")->gameObject());
    RunTo(t0 + 1.1);
    EXPECT_EQ(ins->TotalEnemiesReached, 1);
    auto* a = wave->transform().Find("A")->gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(a->flipX);  // faces the witch again in the formation
    EXPECT_FLOAT_EQ(a->transform().eulerAngles().y, 0);
    RunTo(t0 + 2.95, [&] { EXPECT_FALSE(anyReached()); });
    RunTo(t0 + 3.1);
    EXPECT_EQ(ins->TotalEnemiesReached, loseOne ? 2 : 3);
    for (auto& e : enemies)
      if (e) {
        EXPECT_EQ(e->IsWaveReached, !loseOne);
      }
  }
}

// One enemy in its wave, the witch at (-6, -1), the formation place at (6, 2)
// on a path flown at z 1.5.
class FlightTest : public WaveTest {
 protected:
  void Fly(bool attacker) {
    assets.Write("templates/Witch.json", R"({"name": "Witch", "tag": "Player", "position": [-6, -1, 0],
      "components": [{"type": "PlayerController"}]})");
    witch = engine::Instantiate("Witch");
    assets.Write("templates/Solo.json", std::string(R"({"name": "Solo",
      "components": [{"type": "WaveIns", "ThisWaveEnemies": ["Foe"]}],
      "children": [{"template": "Foe", "name": "Foe", "position": [14, 2, 1.5], "override": {"components":
        {"MyMovement": {"MyMovementPath": [[14, 2, 1.5], [6, 2, 1.5]], "IsFarwordAttack": )") +
                                            (attacker ? "true" : "false") + "}}}}]}");
    wave = engine::Instantiate("Solo");
    enemy = &wave->transform().Find("Foe")->gameObject();
  }
  // Runs until the enemy has arrived; returns the arrival time.
  double Arrive() {
    auto* ins = wave->GetComponent<WaveIns>();
    double limit = Now() + 5;
    while (ins->TotalEnemiesReached == 0 && Now() < limit) world.Frame(kFrame);
    return Now();
  }
  Vec3 At() const { return enemy->transform().position(); }

  engine::Ref<GameObject> witch, wave, enemy;
};

TEST_F(FlightTest, EnemyThatDoesNotAttackHoversForGood) {
  Fly(false);
  double arrived = Arrive();
  float lowest = 10, highest = -10;
  RunTo(arrived + 30, [&] {
    lowest = std::min(lowest, At().y);
    highest = std::max(highest, At().y);
    EXPECT_NEAR(At().x, 6, 1e-4);
  });
  EXPECT_NEAR(lowest, 2, 0.01);
  EXPECT_NEAR(highest, 2.2, 0.01);
  EXPECT_FALSE(Logged("Attacked"));
}

TEST_F(FlightTest, AttackCycle) {
  for (uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ClearScene();
    engine::Random::Seed(seed);
    Fly(true);
    double arrived = Arrive();
    Vec3 place = At();

    // Still until the first dive: no hover before it.
    double diveStart = -1;
    RunTo(arrived + 11, [&] {
      if (diveStart < 0 && std::abs(At().y - place.y) + std::abs(At().x - place.x) > 1e-5) diveStart = Now();
    });
    ASSERT_GE(diveStart, arrived + 4 - 1e-6);
    ASSERT_LE(diveStart, arrived + 10 + 2 * kFrame);

    // Timed from the log: the dive lasts 5 s, the recovery 2–4 s, the return 4 s.
    std::vector<std::pair<std::string, double>> lines;
    float recoverTop = -10, attackedAt = 0;
    bool recovering = false;
    engine::Log::TakeRecent();
    double limit = diveStart + 5 + 4 + 4 + 1;
    while ((lines.empty() || lines.back().first != "Reached") && Now() < limit) {
      world.Frame(kFrame);
      for (auto& l : engine::Log::TakeRecent()) {
        lines.emplace_back(l, Now());
        if (l == "Attacked") {
          recovering = true;
          attackedAt = At().y;
        }
        if (l == "Towards Original") recovering = false;
      }
      if (recovering) recoverTop = std::max(recoverTop, At().y);
    }
    // Back on the formation place's x and y, at z 0 although the path flew at 1.5.
    EXPECT_NEAR(At().x, 6, 1e-4);
    EXPECT_NEAR(At().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(At().z, 0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].first, "Attacked");
    EXPECT_EQ(lines[1].first, "Towards Original");
    EXPECT_EQ(lines[2].first, "Reached");
    EXPECT_NEAR(lines[0].second - diveStart, 5, 0.05);
    EXPECT_GE(lines[1].second - lines[0].second, 2 - 0.05);
    EXPECT_LE(lines[1].second - lines[0].second, 4 + 0.05);
    EXPECT_NEAR(lines[2].second - lines[1].second, 4, 0.05);
    EXPECT_NEAR(recoverTop, attackedAt + 0.2f, 0.01);  // one hover up and back

    // Two 1 s hover moves, then still until the next dive 4–10 s after the return.
    double back = lines[2].second;
    float top = -10;
    RunTo(back + 2.05, [&] { top = std::max(top, At().y); });
    EXPECT_NEAR(top, 2.2, 0.01);
    EXPECT_NEAR(At().y, 2, 1e-3);
    double nextDive = -1;
    Vec3 rest = At();
    RunTo(back + 11, [&] {
      if (nextDive < 0 && std::abs(At().y - rest.y) + std::abs(At().x - rest.x) > 1e-5) nextDive = Now();
    });
    EXPECT_GE(nextDive, back + 4 - 1e-6);
    EXPECT_LE(nextDive, back + 10 + 2 * kFrame);
  }
}

TEST_F(FlightTest, DiveAimsAtWhereTheWitchWas) {
  Fly(true);
  double arrived = Arrive();
  engine::Log::TakeRecent();
  Vec3 atAttack{};
  RunTo(arrived + 16, [&] {
    for (auto& l : engine::Log::TakeRecent())
      if (l == "Attacked") atAttack = At();
  });
  EXPECT_NEAR(atAttack.x, -6, 1e-3);
  EXPECT_NEAR(atAttack.y, -1, 0.25 + 1e-3);
}

// Every shipped level layout, wherever it lies under templates/: waves that
// wait to be started, enemies that can fly and fight, entering from the right
// and taking distinct formation places inside the right part of the view.
// The first levels of stage 1 are also paced: 3 to 6 waves, 2 fire drops at least.
TEST(ShippedLevels, LayoutsAreWellFormed) {
  engine::World world;
  const std::regex levelName(R"(Stage(\d+)Level(\d+))");
  int levels = 0;
  for (const auto& [name, file] : engine::Assets::Templates()) {
    std::smatch number;
    if (!std::regex_match(name, number, levelName)) continue;
    ++levels;
    const int stage = std::stoi(number[1]), level = std::stoi(number[2]);
    SCOPED_TRACE(file);
    GameObject* root = engine::Instantiate(name);
    ASSERT_NE(root, nullptr);
    auto* handler = root->GetComponent<WaveHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_GE(handler->StageWaves.size(), 1u);
    const bool paced = stage == 1 && level <= 4;
    if (paced) {
      EXPECT_GE(handler->StageWaves.size(), 3u);
      EXPECT_LE(handler->StageWaves.size(), 6u);
    }
    int fireDrops = 0;
    for (auto& wave : handler->StageWaves) {
      ASSERT_TRUE(wave);
      SCOPED_TRACE(wave->name);
      EXPECT_FALSE(wave->activeSelf());
      auto* ins = wave->GetComponent<WaveIns>();
      ASSERT_NE(ins, nullptr);
      // The wave's enemies are its children; a list in the layout names only them.
      std::vector<GameObject*> enemies;
      for (engine::Transform* child : wave->transform().children())
        if (child->gameObject().GetComponent<EnemyNew>()) enemies.push_back(&child->gameObject());
      EXPECT_FALSE(enemies.empty());
      for (auto& listed : ins->ThisWaveEnemies) {
        ASSERT_TRUE(listed);
        EXPECT_EQ(listed->transform().parent(), &wave->transform()) << listed->name;
      }
      std::set<std::pair<int, int>> places;
      for (GameObject* enemy : enemies) {
        SCOPED_TRACE(enemy->name);
        EXPECT_EQ(enemy->activeSelf(), !ins->OnOneByOne);
        EXPECT_EQ(enemy->layer, 9);
        auto* fight = enemy->GetComponent<EnemyNew>();
        auto* flight = enemy->GetComponent<MyMovement>();
        ASSERT_NE(flight, nullptr);
        if (fight->generateOnKill == EnemyNew::GenerateOnKill::PickUp) ++fireDrops;
        ASSERT_GE(flight->MyMovementPath.size(), 2u);
        Vec3 from = flight->MyMovementPath.front(), to = flight->MyMovementPath.back();
        EXPECT_GE(from.x, 13);
        EXPECT_LE(from.x, 16);
        EXPECT_GE(to.x, 2);
        EXPECT_LE(to.x, 8.5);
        EXPECT_GE(to.y, -5);
        EXPECT_LE(to.y, 5);
        EXPECT_TRUE(places.insert({std::lround(to.x * 10), std::lround(to.y * 10)}).second)
            << "two enemies share a formation place";
      }
    }
    if (paced) {
      EXPECT_GE(fireDrops, 2);
    }
    engine::DestroyImmediate(*root);
  }
  EXPECT_GE(levels, 10) << "the ten levels of stage 1 at least";
}

}  // namespace
