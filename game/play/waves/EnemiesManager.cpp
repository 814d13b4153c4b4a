#include "game/play/waves/EnemiesManager.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/services/Random.h"
#include "game/core/GameManager.h"
#include "game/core/StageRules.h"
#include "game/play/player/Clones.h"

namespace game {
namespace {

// Almost a third of the spawns are the rare, strongest kind of the range.
constexpr float kRareChance = 0.3f;

}  // namespace

void EnemiesManager::Start() {
  // The first enemy comes at once, still from the starting limits.
  StartCoroutine("InsEnemy");
  SetLimitsForLevel(GameManager::CurrentStage, GameManager::CurrentStageLevel);
}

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
    co_await engine::WaitForSeconds{1};
  }
}

void EnemiesManager::SpawnOne() {
  const std::string name = "Enemy" + std::to_string(PickEnemyNumber(engine::Random::Value()));
  const float x = engine::Random::Range(13.5f, 16);
  const float y = engine::Random::Range(-5, 5);
  Clones::At(name, {x, y, 0});
}

MOONBROOM_DESCRIBE(EnemiesManager, engine::Behaviour) {
  MOONBROOM_FIELD(MinLimit);
  MOONBROOM_FIELD(MaxLimit);
  type.routine("InsEnemy", &EnemiesManager::InsEnemy);
}

}  // namespace game
