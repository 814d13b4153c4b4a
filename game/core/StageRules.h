// The rules that differ from stage to stage, read from assets/stages.json
// through the engine's settings: how many stages and levels there are, which
// levels end with a boss, each stage's sky set, music, ambient pictures and
// the continuous spawner's table.
#pragma once

#include <string>
#include <vector>

namespace game {

class StageRules {
 public:
  // A row of the spawner's table: levels up to `upToLevel` (and above the
  // previous row's bound) spawn with MinMaxEnemiesInclude(min, max).
  struct SpawnerRow {
    int upToLevel = 0;
    int min = 0;
    int max = 0;
  };
  // A level that ends with a boss: "Small" or "Big", which names both the
  // announcement ("Stage 2 Small Enemy") and the template (Stage2SmallEnemy).
  struct Boss {
    int level = 0;
    std::string kind;
  };
  struct Stage {
    int skySet = 0;                   // which of the environment's background sets, from 1
    std::string music;                // the play loop
    std::string bossMusic;            // the loop while a boss is in play
    std::vector<std::string> clouds;  // cloud pictures, one drawn per cloud
    std::vector<std::string> birds;   // the two frames of the birds' flight
    std::vector<Boss> bosses;
    std::vector<SpawnerRow> spawner;
  };

  // The shipped rules (read once per asset folder; a fault in the file is a
  // LoadError naming the file, the entry and the field).
  static const StageRules& Get();
  // Parses a stages document; `file` names it in errors.
  static StageRules Parse(const std::string& text, const std::string& file);

  int stageCount() const { return static_cast<int>(stages_.size()); }
  int levelsPerStage() const { return levelsPerStage_; }
  // Stage `stage` (from 1), or nullptr for a stage the game does not have.
  const Stage* stage(int stage) const;
  // The boss that ends this level, or nullptr when the level simply completes.
  const Boss* bossAt(int stage, int level) const;
  // The spawner's row for this level, or nullptr when the table has none
  // (no such stage, or a level beyond the last bound).
  const SpawnerRow* spawnerRow(int stage, int level) const;

 private:
  int levelsPerStage_ = 0;
  std::vector<Stage> stages_;
};

}  // namespace game
