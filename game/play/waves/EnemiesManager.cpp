#include "game/play/waves/EnemiesManager.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/services/Random.h"
#include "game/core/GameManager.h"
#include "game/core/StageRules.h"

namespace game {
namespace {

// Almost a third of the spawns are the rare, strongest kind of the range.
constexpr float kRareChance = 0.3f;
// One enemy a second, somewhere off the right edge.
constexpr float kEverySeconds = 1;
constexpr float kNearestX = 13.5f, kFarthestX = 16;
constexpr float kHighestY = 5;

}  // namespace

void EnemiesManager::Start() {
  // The first enemy comes at once, still from the starting limits.
  StartCoroutine("InsEnemy");
  SetLimitsForLevel(GameManager::CurrentStage, GameManager::CurrentStageLevel);
  StockTheRange();
}

// Every kind the level can send is made now, as many as can fly at once, so
// the level plays without making enemies.
void EnemiesManager::StockTheRange() {
  for (int n = MinLimit; n <= MaxLimit; ++n)
    spawned_.Stock(gameObject(), "Enemy" + std::to_string(n), {kEverySeconds, kFarthestX});
}

void EnemiesManager::OnDestroy() { spawned_.Release(); }

void EnemiesManager::MinMaxEnemiesInclude(int min, int max) {
  MinLimit = min;
  MaxLimit = max + 1;
}

// The range of enemy kinds widens and shifts up through the stages, by the
// rows of the stages file; beyond its table the limits stay as they are.
void EnemiesManager::SetLimitsForLevel(int stage, int level) {
  if (const StageRules::SpawnerRow* row = StageRules::Get().spawnerRow(stage, level))
    MinMaxEnemiesInclude(row->min, row->max);
}

int EnemiesManager::PickEnemyNumber(float v) const {
  if (v < kRareChance) return MaxLimit;
  return engine::Random::RangeInt(MinLimit, MaxLimit - 1);
}

engine::Routine EnemiesManager::InsEnemy() {
  for (;;) {
    SpawnOne();
    co_await engine::WaitForSeconds{kEverySeconds};
  }
}

void EnemiesManager::SpawnOne() {
  const std::string name = "Enemy" + std::to_string(PickEnemyNumber(engine::Random::Value()));
  const float x = engine::Random::Range(kNearestX, kFarthestX);
  const float y = engine::Random::Range(-kHighestY, kHighestY);
  spawned_.Take(gameObject(), name, {x, y, 0});
}

MOONBROOM_DESCRIBE(EnemiesManager, engine::Behaviour) {
  MOONBROOM_FIELD(MinLimit);
  MOONBROOM_FIELD(MaxLimit);
  type.routine("InsEnemy", &EnemiesManager::InsEnemy);
}

}  // namespace game
