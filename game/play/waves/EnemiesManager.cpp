#include "game/play/waves/EnemiesManager.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/services/Random.h"
#include "game/core/GameManager.h"
#include "game/play/player/Clones.h"

namespace game {
namespace {

struct Limits {
  int min, max;
};

// The range of enemy kinds widens and shifts up through each stage: one row
// for each pair of levels (stage 4 keeps its rows longer).
constexpr Limits kLimits[5][5] = {
    {{1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}},
    {{2, 5}, {3, 6}, {3, 7}, {4, 8}, {5, 9}},
    {{4, 9}, {5, 10}, {6, 11}, {7, 12}, {8, 13}},
    {{8, 13}, {9, 14}, {9, 14}, {10, 15}, {10, 15}},
    {{10, 15}, {11, 16}, {12, 17}, {12, 18}, {12, 19}},
};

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

// Levels are tested against 2, 4, 6, 8 and 10 in turn; beyond the table the
// limits stay as they are.
void EnemiesManager::SetLimitsForLevel(int stage, int level) {
  if (stage < 1 || stage > 5 || level > 10) return;
  int row = level <= 2 ? 0 : (level + 1) / 2 - 1;
  const Limits& limits = kLimits[stage - 1][row];
  MinMaxEnemiesInclude(limits.min, limits.max);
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
  type.field("MinLimit", &EnemiesManager::MinLimit);
  type.field("MaxLimit", &EnemiesManager::MaxLimit);
  type.routine("InsEnemy", &EnemiesManager::InsEnemy);
}

}  // namespace game
