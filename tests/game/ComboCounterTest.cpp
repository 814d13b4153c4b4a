// The combo in play: quick kills chain a coin multiplier when the combo has
// been bought, the floating label shows what a kill paid, a chain breaks after
// its span of game time (a pause does not break it), and the badge follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/WorldText.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/play/enemies/EnemyNew.h"
#include "game/play/player/Fire.h"
#include "game/play/ui/ComboCounter.h"
#include "game/play/waves/WaveHandler.h"
#include "tests/game/PlaySceneFixture.h"

using engine::GameObject;
using engine::Vec3;
using game::ComboCounter;
using game::EnemyNew;

namespace {

constexpr const char* kWaveEnemy = R"({"name": "Bat", "tag": "Enemy", "layer": 9,
  "components": [{"type": "BoxCollider2D", "size": [1, 1]}, {"type": "EnemyNew", "KillMeAfterThisFire": 1}]})";
constexpr const char* kCoinsLabel = R"({"name": "CoinsOnKill",
  "children": [{"name": "Label", "components": [{"type": "WorldText", "text": "1x"}]}]})";

class ComboCounterTest : public gametest::PlaySceneFixture {
 protected:
  ComboCounterTest() {
    game::WaveHandler::instance.reset();
    ComboCounter::instance.reset();
    assets.Write("templates/Bat.json", kWaveEnemy);
    assets.Write("templates/CoinsOnKill.json", kCoinsLabel);
    WritePlaceholders({"Hit1", "Hit2", "CoinPickUp", "FirePickUp"});
  }
  ~ComboCounterTest() override {
    game::WaveHandler::instance.reset();
    ComboCounter::instance.reset();
  }

  // The interface with its badge, a wave handler that never runs out of enemies.
  void BuildPlayScene(bool comboBought) {
    engine::Prefs::SetString("IsComboUpgraded", comboBought ? "Yes" : "No");
    BuildInterface([this](GameObject& root) {
      GameObject& holder = world.CreateObject("ComboBadge", &root);
      combo = holder.AddComponent<ComboCounter>();
      GameObject& badge = world.CreateObject("Badge", &holder);
      combo->Badge = &badge;
      combo->BadgeText = world.CreateObject("Multiplier", &badge).AddComponent<engine::Text>();
    });
    waves = world.CreateObject("Waves").AddComponent<game::WaveHandler>();
    waves->CurrentWaveTotalEnemies = 100;
    world.CreateObject("Straggler").tag = "Enemy";
    Frames(1);
  }
  // Everything a case built goes, so the next case starts a level afresh.
  void TearDownPlayScene() {
    std::vector<GameObject*> roots;
    world.ForEachObject([&](const GameObject& go) {
      if (!go.transform().parent()) roots.push_back(const_cast<GameObject*>(&go));
    });
    for (GameObject* go : roots) world.DestroyImmediate(*go);
    ResetPlayInstances();
    game::WaveHandler::instance.reset();
  }

  // One enemy in front, killed by one shot; the label it leaves.
  std::string Kill() {
    auto* enemy = engine::Instantiate(world, "Bat", Vec3{3, 0, 0})->GetComponent<EnemyNew>();
    Frames(1);
    GameObject& bolt = world.CreateObject("Bolt");
    bolt.tag = "Fire";
    bolt.layer = 10;
    bolt.AddComponent<engine::BoxCollider2D>()->size = {0.3f, 0.3f};
    bolt.AddComponent<game::Fire>()->Speed = 0;
    bolt.transform().SetPosition(enemy->transform().position());
    Frames(2);
    std::string label;
    world.ForEachObject([&](const GameObject& go) {
      if (go.name == "CoinsOnKill" && go.activeSelf()) label = go.GetComponentInChildren<engine::WorldText>()->text;
    });
    world.ForEachObject([&](const GameObject& go) {
      if (go.name == "CoinsOnKill") const_cast<GameObject&>(go).SetActive(false);
    });
    return label;
  }
  bool BadgeShown() const { return combo->Badge->activeSelf(); }

  ComboCounter* combo = nullptr;
  game::WaveHandler* waves = nullptr;
};

struct ChainCase {
  const char* name;
  bool bought;
  std::vector<double> pauses;  // game-time seconds after each kill before the next
  bool frozenPauses;           // the pauses pass with the game paused (time scale 0)
  std::vector<const char*> labels;
  int coins;
};

TEST_F(ComboCounterTest, QuickKillsChainTheirCoinsOnlyWithTheUpgrade) {
  const ChainCase cases[] = {
      {"three quick kills", true, {0, 0}, false, {"1x", "2x", "3x"}, 6},
      {"without the upgrade", false, {0, 0}, false, {"1x", "1x", "1x"}, 3},
      {"a chain stops rising at five", true, {0, 0, 0, 0, 0}, false, {"1x", "2x", "3x", "4x", "5x", "5x"}, 20},
      {"just inside the span", true, {1.3}, false, {"1x", "2x"}, 3},
      {"a gap longer than the span breaks it", true, {1.7, 0}, false, {"1x", "1x", "2x"}, 4},
      {"a pause breaks no chain", true, {5, 5}, true, {"1x", "2x", "3x"}, 6},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildPlayScene(c.bought);
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(Kill(), c.labels[i]) << "kill " << i + 1;
      if (i >= c.pauses.size()) continue;
      if (c.frozenPauses) engine::Time::SetTimeScale(0);
      RunFor(c.pauses[i]);
      engine::Time::SetTimeScale(1);
      Frames(1);
    }
    EXPECT_EQ(ui->totalCoins(), c.coins);
    TearDownPlayScene();
  }
}

TEST_F(ComboCounterTest, TheBadgeShowsTheChainAndFadesWhenItBreaks) {
  BuildPlayScene(true);
  Kill();
  EXPECT_FALSE(BadgeShown()) << "one kill is no chain";
  Kill();
  Kill();
  EXPECT_TRUE(BadgeShown());
  EXPECT_EQ(combo->BadgeText->text(), "x3");
  RunFor(2.5);
  EXPECT_FALSE(BadgeShown());
  EXPECT_EQ(combo->Multiplier, 1);
}

TEST_F(ComboCounterTest, WithoutTheUpgradeTheBadgeNeverShows) {
  BuildPlayScene(false);
  for (int i = 0; i < 4; ++i) Kill();
  EXPECT_FALSE(BadgeShown());
}

}  // namespace
