// The stage rules as data: a faulty stages file is refused with the place of
// the fault, the shipped one names what exists, and a stages file of its own
// changes the sky, the spawner, the ambient pictures and the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/PcmBuffer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/render/SpriteAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Assets.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StageMusic.h"
#include "game/core/StageRules.h"
#include "game/play/environment/EnvManager.h"
#include "game/play/environment/StageAmbientPicture.h"
#include "game/play/environment/StagePicture.h"
#include "game/play/waves/BossMusic.h"
#include "game/play/waves/EnemiesManager.h"
#include "tests/game/GameAssets.h"
#include "tests/game/GameFixture.h"

using engine::GameObject;
using game::GameManager;
using game::StageRules;

namespace {

// Two stages: stage 1 shows sky set 2 and has a boss on level 2; stage 2 has
// a spawner row for levels up to 3 only.
const char* kOwnRules = R"({"levelsPerStage": 4, "stages": [
  {"skySet": 2, "music": "Calm", "bossMusic": "Storm", "clouds": ["sky/c1", "sky/c2"], "birds": ["sky/b1", "sky/b2"],
   "bosses": [{"level": 2, "kind": "Small"}], "spawner": [{"upToLevel": 4, "min": 1, "max": 2}]},
  {"skySet": 1, "music": "Calm2", "bossMusic": "Storm2", "clouds": ["sky/d1"], "birds": ["sky/e1", "sky/e2"],
   "bosses": [], "spawner": [{"upToLevel": 3, "min": 4, "max": 6}]}]})";

std::string ErrorOf(const std::string& text) {
  try {
    StageRules::Parse(text, "stages.json");
  } catch (const engine::LoadError& e) {
    return e.what();
  }
  return "";
}

TEST(StageRulesParse, AFaultIsNamedByItsPlace) {
  // One good stage, then each case breaks one thing in it.
  const std::string stage =
      R"({"skySet": 1, "music": "M", "bossMusic": "B", "clouds": ["c"], "birds": ["a", "b"], "bosses": [], "spawner": []})";
  auto doc = [&](const std::string& stages, const std::string& levels = "10") {
    return R"({"levelsPerStage": )" + levels + R"(, "stages": [)" + stages + "]}";
  };
  auto broken = [&](const std::string& from, const std::string& to) {
    std::string s = stage;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  auto replaced = [&](const std::string& from, const std::string& to) { return doc(broken(from, to)); };
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"[1, 2]", "stages.json: expected an object"},
      {"{", "stages.json: not valid JSON"},
      {doc(stage, "0"), "stages.json: levelsPerStage: must be at least 1"},
      {doc(""), "stages.json: stages: the game needs at least one stage"},
      {R"({"levelsPerStage": 10})", "stages.json: stages: missing"},
      {doc(stage + ", " + broken("\"skySet\": 1", "\"skySet\": \"one\"")),
       "stages.json: stages[1].skySet: expected an integer"},
      {replaced("\"music\": \"M\"", "\"music\": \"\""), "stages.json: stages[0].music: expected a name"},
      {replaced("[\"a\", \"b\"]", "[\"a\"]"), "stages.json: stages[0].birds: expected 2 names"},
      {replaced("\"bosses\": []", "\"bosses\": [{\"level\": 11, \"kind\": \"Big\"}]"),
       "stages.json: stages[0].bosses[0].level: beyond the stage's 10 levels"},
      {replaced("\"bosses\": []", "\"bosses\": [{\"level\": 5, \"kind\": \"Huge\"}]"),
       "stages.json: stages[0].bosses[0].kind: expected \"Small\" or \"Big\""},
      {replaced("\"spawner\": []", "\"spawner\": [{\"upToLevel\": 2, \"min\": 3, \"max\": 2}]"),
       "stages.json: stages[0].spawner[0].max: must be at least 3"},
      {replaced(
           "\"spawner\": []",
           "\"spawner\": [{\"upToLevel\": 4, \"min\": 1, \"max\": 2}, {\"upToLevel\": 4, \"min\": 1, \"max\": 2}]"),
       "stages.json: stages[0].spawner[1].upToLevel: must rise from row to row"},
  };
  EXPECT_EQ(ErrorOf(doc(stage)), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf(c.text).rfind(c.error, 0), 0u) << ErrorOf(c.text);
  }
}

// The game's own file: the music, pictures and sky sets it names exist (its
// bosses are met by the levels' own test, stage by stage as they come).
TEST(ShippedStageRules, NameWhatExists) {
  const StageRules& rules = StageRules::Get();
  ASSERT_GE(rules.stageCount(), 1);
  for (int s = 1; s <= rules.stageCount(); ++s) {
    SCOPED_TRACE("stage " + std::to_string(s));
    const StageRules::Stage& stage = *rules.stage(s);
    EXPECT_LE(stage.skySet, game::EnvManager::kSkySets);
    for (const std::string& clip : {stage.music, stage.bossMusic})
      EXPECT_TRUE(engine::Assets::Exists("audio", clip)) << clip;
    std::vector<std::string> pictures = stage.clouds;
    pictures.insert(pictures.end(), stage.birds.begin(), stage.birds.end());
    for (const std::string& picture : pictures) EXPECT_TRUE(engine::Assets::Exists("picture", picture)) << picture;
  }
  EXPECT_EQ(rules.stage(0), nullptr);
  EXPECT_EQ(rules.stage(rules.stageCount() + 1), nullptr);
}

double Loudness(const std::string& clip) {
  const engine::PcmBuffer sound = engine::LoadSynthFile(*engine::Assets::Resolve("audio", clip));
  double sum = 0;
  for (float v : sound.samples) sum += static_cast<double>(v) * v;
  return 10 * std::log10(sum / static_cast<double>(sound.samples.size()));
}

// Switching stage or boss never jumps in volume: every stage's loops are as
// loud as the first play loop, within 1.5 dB (RMS).
TEST(ShippedStageRules, EveryStageLoopIsAsLoudAsThePlayLoop) {
  const StageRules& rules = StageRules::Get();
  const double reference = Loudness("PlayMusic");
  for (int s = 1; s <= rules.stageCount(); ++s) {
    for (const std::string& clip : {rules.stage(s)->music, rules.stage(s)->bossMusic}) {
      SCOPED_TRACE("stage " + std::to_string(s) + ": " + clip);
      EXPECT_NEAR(Loudness(clip), reference, 1.5);
    }
  }
}

class ShippedLooksTest : public gametest::GameFixture {};

// Every stage look of the shipped templates names pictures that exist.
TEST_F(ShippedLooksTest, EveryStageLookNamesPicturesThatExist) {
  GameObject& holder = world.CreateObject("Holder");
  holder.SetActive(false);
  int looks = 0;
  for (const auto& [name, file] : engine::Assets::Templates()) {
    GameObject* go = engine::Instantiate(world, name, &holder);
    for (auto* look : go->GetComponentsInChildren<game::StagePicture>(true)) {
      for (const std::string& entry : look->PerStage) {
        size_t start = 0;
        while (start < entry.size()) {
          size_t comma = std::min(entry.find(',', start), entry.size());
          std::string picture = entry.substr(start, comma - start);
          EXPECT_TRUE(engine::Assets::Exists("picture", picture)) << name << ": " << picture;
          ++looks;
          start = comma + 1;
        }
      }
    }
  }
  EXPECT_GT(looks, 0);
}

class OwnRulesTest : public gametest::GameFixture {
 protected:
  OwnRulesTest() {
    assets.Write("stages.json", kOwnRules);
    game::SoundManager::instance.reset();
  }
  ~OwnRulesTest() override { game::SoundManager::instance.reset(); }

  GameObject& Inactive(const std::string& name, GameObject* parent = nullptr) {
    GameObject& go = world.CreateObject(name, parent);
    go.SetActive(false);
    return go;
  }
  // The sound manager's music source, which the stage's loops play on.
  engine::AudioSource* MakeMusicSource() {
    GameObject& go = Inactive("SoundManager");
    auto* music = world.CreateObject("Music", &go).AddComponent<engine::AudioSource>();
    go.AddComponent<game::SoundManager>()->MusicAudioSource = music;
    go.SetActive(true);
    return music;
  }
  gametest::GameAssets assets;
};

TEST_F(OwnRulesTest, TheStageShowsTheSkySetItNames) {
  GameManager::CurrentStage = 1;
  GameObject& root = Inactive("Environment");
  auto* sky = root.AddComponent<game::EnvManager>();
  sky->Env1 = &Inactive("Env1", &root);
  sky->Env2 = &Inactive("Env2", &root);
  sky->Env2TilesToPool = {&world.CreateObject("Tile", sky->Env2.get())};
  root.SetActive(true);
  world.RunStarts();
  EXPECT_FALSE(sky->Env1->activeSelf());
  EXPECT_TRUE(sky->Env2->activeSelf());
  ASSERT_EQ(sky->PooledTiles.size(), 1u);
  GameManager::CurrentStage = 3;  // the file has two stages: the third is no stage
  root.SetActive(false);
  sky->Env2->SetActive(false);
  auto* again = Inactive("Other").AddComponent<game::EnvManager>();
  again->Env1 = sky->Env1;
  again->gameObject().SetActive(true);
  world.RunStarts();
  EXPECT_TRUE(again->PooledTiles.empty());
  EXPECT_FALSE(sky->Env1->activeSelf());
}

TEST_F(OwnRulesTest, TheSpawnerTakesItsRowsFromTheFile) {
  auto* spawner = Inactive("Spawner").AddComponent<game::EnemiesManager>();
  spawner->SetLimitsForLevel(2, 3);
  EXPECT_EQ(spawner->MinLimit, 4);
  EXPECT_EQ(spawner->MaxLimit, 7);
  spawner->SetLimitsForLevel(2, 4);  // beyond the stage's last bound: unchanged
  spawner->SetLimitsForLevel(3, 1);  // no such stage: unchanged
  EXPECT_EQ(spawner->MinLimit, 4);
  EXPECT_EQ(spawner->MaxLimit, 7);
}

TEST_F(OwnRulesTest, CloudsAndBirdsWearTheStagesPictures) {
  GameManager::CurrentStage = 2;
  GameObject& cloud = Inactive("Cloud");
  auto* cloudSprite = cloud.AddComponent<engine::SpriteRenderer>();
  cloud.AddComponent<game::StageAmbientPicture>();
  GameObject& bird = Inactive("Bird");
  auto* birdSprite = bird.AddComponent<engine::SpriteRenderer>();
  auto* flight = bird.AddComponent<engine::SpriteAnimation>();
  flight->frames = {"sky/bird_a", "sky/bird_b"};
  bird.AddComponent<game::StageAmbientPicture>()->IsBird = true;
  cloud.SetActive(true);
  bird.SetActive(true);
  EXPECT_EQ(cloudSprite->sprite, "sky/d1");
  EXPECT_EQ(flight->frames, (std::vector<std::string>{"sky/e1", "sky/e2"}));
  EXPECT_EQ(birdSprite->sprite, "sky/e1");
}

// A shared spawner template wears the look of the stage in play, in its own
// colours; a stage without a look of its own keeps the template's.
TEST_F(OwnRulesTest, ASharedTemplateWearsTheStagesLook) {
  struct Case {
    int stage;
    std::vector<std::string> frames;
    bool tinted;
  } cases[] = {
      {1, {"play/enemy_wisp"}, true},
      {2, {"stage2/candle_a", "stage2/candle_b"}, false},
      {3, {"play/enemy_wisp"}, true},
  };
  const engine::Color tint{0.8f, 0.7f, 1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    GameManager::CurrentStage = c.stage;
    GameObject& go = Inactive("Enemy4");
    auto* sprite = go.AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "play/enemy_wisp";
    sprite->color = tint;
    auto* flight = go.AddComponent<engine::SpriteAnimation>();
    flight->frames = {"play/enemy_wisp"};
    go.AddComponent<game::StagePicture>()->PerStage = {"", "stage2/candle_a,stage2/candle_b"};
    go.SetActive(true);
    EXPECT_EQ(flight->frames, c.frames);
    EXPECT_EQ(sprite->sprite, c.frames.front());
    EXPECT_EQ(sprite->color == tint, c.tinted);
  }
}

// The boss loop plays while any boss fights (touching one brings a second);
// the stage's play loop comes back when the last is gone, also when the last
// boss's fall won the stage and the shared stage has moved on to the next.
TEST_F(OwnRulesTest, TheBossLoopPlaysWhileABossFights) {
  GameManager::CurrentStage = 1;
  engine::AudioSource* music = MakeMusicSource();
  world.CreateObject("Music").AddComponent<game::StageMusic>();
  world.RunStarts();
  EXPECT_EQ(music->clip, "Calm");
  GameObject& first = world.CreateObject("Boss");
  first.AddComponent<game::BossMusic>();
  world.RunStarts();
  EXPECT_EQ(music->clip, "Storm");
  GameObject& second = world.CreateObject("Boss");
  second.AddComponent<game::BossMusic>();
  world.RunStarts();
  engine::DestroyImmediate(first);
  EXPECT_EQ(music->clip, "Storm");
  GameManager::CurrentStage = 2;  // the win stores the next stage before the boss is gone
  engine::DestroyImmediate(second);
  EXPECT_EQ(music->clip, "Calm");
  EXPECT_EQ(game::BossMusic::BossesInFight(), 0);
}

}  // namespace
