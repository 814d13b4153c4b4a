// Every level of every stage, as shipped: it builds and plays a few seconds
// without a warning or an error, and every wave of it can be cleared, down to
// the level's completion (past its boss on a boss level). A stage whose first
// level does not exist yet is reported as skipped; once it has one, it must
// have them all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Assets.h"
#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/StageRules.h"
#include "game/core/StoredKeys.h"
#include "game/play/player/FirePooling.h"
#include "game/play/player/PlayerController.h"
#include "game/play/waves/BigEnemy.h"
#include "game/play/waves/BigEnemyFireWaveOne.h"
#include "game/play/waves/WaveHandler.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;
using game::GameManager;
using game::StageRules;

namespace {

constexpr double kFrame = 1.0 / 60;

std::string LevelName(int stage, int level) {
  return "Stage" + std::to_string(stage) + "Level" + std::to_string(level);
}

class LevelsDataTest : public gametest::GameFixture, public ::testing::WithParamInterface<int> {
 protected:
  LevelsDataTest() {
    auto& ads = world.AddSubsystem<engine::AdSimulation>(gametest::QuickViewer());
    engine::Ads::Install(ads.sharedNetworkA(), ads.sharedNetworkB());
  }
  ~LevelsDataTest() override {
    engine::Ads::Uninstall();
    engine::Physics2D::ResetLayerCollisions();
  }

  // The stage's levels, or none (and the test skipped) when the stage has no
  // level yet or the game has no such stage.
  std::vector<int> LevelsOfStage(int stage) {
    const StageRules& rules = StageRules::Get();
    std::vector<int> levels;
    if (stage > rules.stageCount() || !engine::Assets::Exists("template", LevelName(stage, 1))) return levels;
    for (int level = 1; level <= rules.levelsPerStage(); ++level) levels.push_back(level);
    return levels;
  }

  void StartLevel(int stage, int level) {
    GameManager::CurrentStage = stage;
    GameManager::CurrentStageLevel = level;
    engine::SceneManager::LoadSceneNow(world, "PlayZone");
  }
  void RunFor(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
  }

  // The witch stays in play whatever touches her: only clearing the waves is tested.
  static void MakeWitchUntouchable() {
    auto* witch = engine::FindObjectOfType<game::PlayerController>();
    ASSERT_NE(witch, nullptr);
    for (auto* collider : witch->gameObject().GetComponents<engine::Collider2D>()) collider->SetEnabled(false);
  }
  // What a kill does to the waves: the enemy is gone now and reported a second later.
  static void ClearReleasedEnemies() {
    for (engine::GameObject* enemy : engine::FindGameObjectsWithTag("Enemy")) {
      engine::Destroy(*enemy);
      game::WaveHandler* handler = game::WaveHandler::instance.get();
      ASSERT_NE(handler, nullptr);
      handler->CancelInvoke("UpdateCurrentWaveStats");
      handler->Invoke("UpdateCurrentWaveStats", 1);
    }
  }
  // A boss goes down to the witch's real fire, on its first hit, with her in line.
  static void DownTheBoss() {
    engine::GameObject* boss = engine::FindWithTag("BigEnemy");
    if (!boss) return;
    if (auto* fight = boss->GetComponent<game::BigEnemy>()) fight->KillMeAfterThisFire = 1;
    auto* witch = engine::FindObjectOfType<game::PlayerController>();
    engine::Vec3 at = witch->transform().position();
    witch->transform().SetPosition({at.x, boss->transform().position().y, at.z});
  }
};

TEST_P(LevelsDataTest, EveryLevelBuildsAndPlaysWithoutAWarning) {
  const int stage = GetParam();
  std::vector<int> levels = LevelsOfStage(stage);
  if (levels.empty()) GTEST_SKIP() << "stage " << stage << " has no levels yet";
  for (int level : levels) {
    SCOPED_TRACE(LevelName(stage, level));
    ASSERT_TRUE(engine::Assets::Exists("template", LevelName(stage, level))) << "missing level";
    engine::Log::TakeProblems();
    try {
      StartLevel(stage, level);
      RunFor(6);
    } catch (const engine::LoadError& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    ASSERT_NE(game::WaveHandler::instance.get(), nullptr) << "the level's layout has no wave handler";
    for (const std::string& line : engine::Log::TakeProblems()) ADD_FAILURE() << line;
  }
}

TEST_P(LevelsDataTest, EveryLevelCanBeCompleted) {
  const int stage = GetParam();
  std::vector<int> levels = LevelsOfStage(stage);
  if (levels.empty()) GTEST_SKIP() << "stage " << stage << " has no levels yet";
  for (int level : levels) {
    SCOPED_TRACE(LevelName(stage, level));
    StartLevel(stage, level);
    MakeWitchUntouchable();
    game::FirePooling::instance->StartFiring();
    const std::string completed = game::keys::StageLevelCompleted(stage, level);
    // A generous bound on game time; a level that never ends runs into it.
    for (double t = 0; t < 900 && Prefs::GetString(completed) != game::keys::kYes; t += kFrame) {
      world.Frame(kFrame);
      ClearReleasedEnemies();
      DownTheBoss();
    }
    EXPECT_EQ(Prefs::GetString(completed), game::keys::kYes) << "the level was not completed";
  }
}

// Every fire wave of the stage's bosses, let go where the boss would stand:
// it builds, runs without a warning and its shots fly.
TEST_P(LevelsDataTest, EveryBossFireWaveFlies) {
  const int stage = GetParam();
  if (LevelsOfStage(stage).empty()) GTEST_SKIP() << "stage " << stage << " has no levels yet";
  StartLevel(stage, 1);
  MakeWitchUntouchable();  // the waves fly at her; the fight must go on for the next one
  RunFor(0.5);
  for (const StageRules::Boss& boss : StageRules::Get().stage(stage)->bosses) {
    const std::string name = "Stage" + std::to_string(stage) + boss.kind + "Enemy";
    SCOPED_TRACE(name);
    engine::GameObject* fighter = engine::Instantiate(name, engine::Vec3{30, 30, 0}, 0);  // far off, out of play
    ASSERT_NE(fighter, nullptr);
    auto* fight = fighter->GetComponent<game::BigEnemy>();
    ASSERT_NE(fight, nullptr);
    std::vector<std::string> waves = fight->FireWavesName;
    engine::DestroyImmediate(*fighter);
    EXPECT_GE(waves.size(), 3u) << "a boss is remembered by its patterns";
    for (const std::string& wave : waves) {
      SCOPED_TRACE(wave);
      engine::Log::TakeProblems();
      engine::GameObject* fire = engine::Instantiate(wave, engine::Vec3{6, 1, 0}, 0);
      ASSERT_NE(fire, nullptr);
      RunFor(2);
      int flying = 0;
      // Shots may sit in holders (a ring, a curtain row) below the wave.
      for (auto* shot : fire->GetComponentsInChildren<game::BigEnemyFireWaveOne>())
        if (shot->gameObject().activeInHierarchy() &&
            (shot->transform().position() - engine::Vec3{6, 1, 0}).xy().length() > 1)
          ++flying;
      EXPECT_GT(flying, 0) << "no shot of the wave is on its way";
      for (const std::string& line : engine::Log::TakeProblems()) ADD_FAILURE() << line;
      engine::DestroyImmediate(*fire);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, LevelsDataTest, ::testing::Range(1, 6),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
