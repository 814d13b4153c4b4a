/*
 * Reads the stages document into plain structs and answers lookups by stage and level. Parse takes
 * text and Get takes the asset file, but both go through FromJson, where nested Readers check each
 * entry and throw a LoadError at the first fault. The lookups can therefore rely on what was
 * checked at reading, such as spawner bounds that rise. Get keeps its result and reads again only
 * when the asset path or the settings generation has changed.
 */
#include "game/core/StageRules.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/core/Loader.h"
#include "engine/services/Assets.h"
#include "engine/services/DataError.h"
#include "engine/services/Settings.h"

namespace game {
namespace {

using nlohmann::json;

constexpr const char* kFile = "stages.json";

// Walks the document with the path of the entry in hand, so every fault says
// where it is: "stages.json: stages[1].spawner[2].max: expected an integer".
class Reader {
 public:
  // The node is held by reference, so the document must outlive the Reader.
  Reader(const json& node, std::string file, std::string path)
      : node_(node), file_(std::move(file)), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
    // At the top level the path is empty and the field stands alone, as in "stages.json:
    // levelsPerStage: missing".
    std::string where = path_.empty() ? field : path_ + "." + field;
    throw engine::LoadError(file_ + ": " + where + ": " + what);
  }
  const json& Field(const std::string& field) const {
    auto it = node_.find(field);
    if (it == node_.end()) Fail(field, "missing");
    return *it;
  }
  int Int(const std::string& field, int least) const {
    const json& v = Field(field);
    // A number written as 3.0 is refused as well, since the parser stores it as a floating-point
    // value.
    if (!v.is_number_integer()) Fail(field, "expected an integer");
    // Compared before it is narrowed: 5000000000 must not come back as a small int.
    if (v.get<double>() > engine::kLargestDataNumber) Fail(field, "must be at most 1000000");
    int n = v.get<int>();
    if (n < least) Fail(field, "must be at least " + std::to_string(least));
    return n;
  }
  // A field the game does not read is a typo, not a wish to be ignored.
  void Only(std::initializer_list<std::string_view> fields) const {
    for (const auto& [key, value] : node_.items())
      if (std::find(fields.begin(), fields.end(), key) == fields.end()) Fail(key, "unknown field");
  }
  std::string Name(const std::string& field) const {
    const json& v = Field(field);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(field, "expected a name");
    return v.get<std::string>();
  }
  // A count of 0 accepts a list of any length except an empty one.
  std::vector<std::string> Names(const std::string& field, size_t count) const {
    const json& v = Field(field);
    if (!v.is_array() || v.empty()) Fail(field, "expected a list of names");
    if (count && v.size() != count) Fail(field, "expected " + std::to_string(count) + " names");
    std::vector<std::string> names;
    for (size_t i = 0; i < v.size(); ++i) {
      std::string at = field + "[" + std::to_string(i) + "]";
      if (!v[i].is_string() || v[i].get<std::string>().empty()) Fail(at, "expected a name");
      names.push_back(v[i].get<std::string>());
    }
    return names;
  }
  // Hands each entry to `each` in file order, with a Reader whose path includes the index. An
  // empty list passes, so a caller that needs entries must check for itself.
  template <class Each>
  void List(const std::string& field, Each each) const {
    const json& v = Field(field);
    if (!v.is_array()) Fail(field, "expected a list");
    for (size_t i = 0; i < v.size(); ++i) {
      std::string at = field + "[" + std::to_string(i) + "]";
      if (!v[i].is_object()) Fail(at, "expected an object");
      each(Reader(v[i], file_, path_.empty() ? at : path_ + "." + at));
    }
  }

 private:
  const json& node_;
  std::string file_;
  std::string path_;
};

StageRules::Boss ReadBoss(const Reader& r, int levels) {
  r.Only({"level", "kind"});
  StageRules::Boss boss{r.Int("level", 1), {}};
  if (boss.level > levels) r.Fail("level", "beyond the stage's " + std::to_string(levels) + " levels");
  const json& kind = r.Field("kind");
  // A kind that is not a string equals neither word and fails here, so the conversion below always
  // gets a string.
  if (kind != "Small" && kind != "Big") r.Fail("kind", "expected \"Small\" or \"Big\"");
  boss.kind = kind.get<std::string>();
  return boss;
}

StageRules::SpawnerRow ReadRow(const Reader& r, int previousBound) {
  r.Only({"upToLevel", "min", "max"});
  StageRules::SpawnerRow row{r.Int("upToLevel", 1), r.Int("min", 1), 0};
  // The row's own min is the least value allowed for max, so every row keeps 1 <= min <= max.
  row.max = r.Int("max", row.min);
  if (row.upToLevel <= previousBound) r.Fail("upToLevel", "must rise from row to row");
  return row;
}

StageRules::Stage ReadStage(const Reader& r, int levels) {
  r.Only({"skySet", "music", "bossMusic", "clouds", "birds", "bosses", "spawner"});
  StageRules::Stage stage;
  stage.skySet = r.Int("skySet", 1);
  stage.music = r.Name("music");
  stage.bossMusic = r.Name("bossMusic");
  stage.clouds = r.Names("clouds", 0);
  stage.birds = r.Names("birds", 2);
  r.List("bosses", [&](const Reader& b) { stage.bosses.push_back(ReadBoss(b, levels)); });
  r.List("spawner", [&](const Reader& row) {
    // Each row is checked against the bound of the row before it, or 0 for the first. Bounds 3, 7
    // pass; 3, 7, 7 fail at the third row.
    stage.spawner.push_back(ReadRow(row, stage.spawner.empty() ? 0 : stage.spawner.back().upToLevel));
  });
  return stage;
}

void FromJson(const json& doc, const std::string& file, int& levels, std::vector<StageRules::Stage>& stages) {
  if (!doc.is_object()) throw engine::LoadError(file + ": expected an object");
  Reader top(doc, file, "");
  top.Only({"levelsPerStage", "stages"});
  // Has to be read before the stages, because ReadBoss checks boss levels against it.
  levels = top.Int("levelsPerStage", 1);
  top.List("stages", [&](const Reader& s) { stages.push_back(ReadStage(s, levels)); });
  if (stages.empty()) top.Fail("stages", "the game needs at least one stage");
}

}  // namespace

// Works on the given text alone and leaves the cache of Get untouched.
StageRules StageRules::Parse(const std::string& text, const std::string& file) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    throw engine::LoadError(file + ": not valid JSON: " + e.what());
  }
  StageRules rules;
  FromJson(doc, file, rules.levelsPerStage_, rules.stages_);
  return rules;
}

const StageRules& StageRules::Get() {
  struct Cache {
    std::string path;
    int generation = -1;
    std::optional<StageRules> rules;
  };
  static Cache cache;
  auto path = engine::Assets::Find(kFile);
  if (!path) throw engine::LoadError(std::string(kFile) + ": no such file in the assets");
  if (!cache.rules || cache.path != *path || cache.generation != engine::Settings::Generation()) {
    // The rules are built aside and moved in only once the whole file has been read, so a fault
    // leaves the cache as it was and the next call tries again. A reload replaces the cached
    // rules, so pointers from stage(), bossAt() or spawnerRow() must not be kept across calls of
    // Get.
    StageRules rules;
    FromJson(engine::Settings::Document(kFile), kFile, rules.levelsPerStage_, rules.stages_);
    cache.rules = std::move(rules);
    cache.path = *path;
    cache.generation = engine::Settings::Generation();
  }
  return *cache.rules;
}

const StageRules::Stage* StageRules::stage(int stage) const {
  // Stages count from 1 and the vector from 0: with three stages, 1 gives index 0, while 0 and 4
  // give nullptr.
  if (stage < 1 || stage > stageCount()) return nullptr;
  return &stages_[static_cast<size_t>(stage - 1)];
}

const StageRules::Boss* StageRules::bossAt(int stageNumber, int level) const {
  const Stage* s = stage(stageNumber);
  if (!s) return nullptr;
  // If two bosses name the same level, the first in the file is taken.
  for (const Boss& boss : s->bosses)
    if (boss.level == level) return &boss;
  return nullptr;
}

// The level is tested against each row's bound in order; the first that holds picks the row.
const StageRules::SpawnerRow* StageRules::spawnerRow(int stageNumber, int level) const {
  const Stage* s = stage(stageNumber);
  if (!s) return nullptr;
  // With bounds 3 and 7, level 3 takes the first row, level 4 the second, and level 8 none. This
  // holds because ReadRow insists on rising bounds.
  for (const SpawnerRow& row : s->spawner)
    if (level <= row.upToLevel) return &row;
  return nullptr;
}

}  // namespace game
