// Every boss the game ships, as shipped: it brings its stage's boss loop, the
// fire waves it names exist, it has at least three of them to choose from, and
// everything a fire wave lets go either can hurt the witch or holds shots, and
// goes away once spent, so a long fight does not leave empty holders behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/core/Loader.h"
#include "engine/core/Objects.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Assets.h"
#include "game/play/waves/BigEnemy.h"
#include "game/play/waves/BigEnemyFireWave.h"
#include "game/play/waves/BigEnemyFireWaveOne.h"
#include "game/play/waves/BossMusic.h"
#include "game/play/waves/LeaveAreaDestroyer.h"
#include "tests/game/GameFixture.h"

using engine::GameObject;

namespace {

class BossDataTest : public gametest::GameFixture {
 protected:
  BossDataTest() {
    auto& ads = world.AddSubsystem<engine::AdSimulation>();
    engine::Ads::Install(ads.sharedNetworkA(), ads.sharedNetworkB());
    holder = &world.CreateObject("Holder");
    holder->SetActive(false);  // built, never run
  }
  ~BossDataTest() override {
    engine::Ads::Uninstall();
    engine::Physics2D::ResetLayerCollisions();
  }

  // A shot hurts the witch and leaves the area; a holder of shots goes once empty.
  static void ExpectSpendable(GameObject& go, const std::string& where) {
    auto* leave = go.GetComponent<game::LeaveAreaDestroyer>();
    if (go.GetComponent<game::BigEnemyFireWaveOne>()) {
      EXPECT_TRUE(leave) << where << ": a shot that never leaves the area";
      return;
    }
    EXPECT_GT(go.transform().childCount(), 0u) << where << ": neither a shot nor a holder of shots";
    EXPECT_TRUE(leave && leave->WhenEmpty) << where << ": a holder that stays once its shots are gone";
    for (engine::Transform* child : go.transform().children())
      ExpectSpendable(child->gameObject(), where + "/" + child->gameObject().name);
  }

  GameObject* holder = nullptr;
};

TEST_F(BossDataTest, EveryBossFiresWavesThatExistAndAreSpentCleanly) {
  int bosses = 0;
  for (const auto& [name, file] : engine::Assets::Templates()) {
    GameObject* boss = engine::Instantiate(world, name, holder);
    auto* fight = boss ? boss->GetComponent<game::BigEnemy>() : nullptr;
    if (!fight) continue;
    ++bosses;
    SCOPED_TRACE(name);
    std::set<std::string> kinds(fight->FireWavesName.begin(), fight->FireWavesName.end());
    EXPECT_GE(kinds.size(), 3u) << "a boss is remembered by its patterns";
    EXPECT_TRUE(boss->GetComponent<game::BossMusic>()) << "a boss fights to its stage's boss loop";
    for (const std::string& waveName : kinds) {
      ASSERT_TRUE(engine::Assets::Exists("template", waveName)) << "no fire wave " << waveName;
      GameObject* wave = engine::Instantiate(world, waveName, holder);
      auto* fires = wave->GetComponent<game::BigEnemyFireWave>();
      ASSERT_TRUE(fires) << waveName << " is no fire wave";
      ASSERT_FALSE(fires->MyFires.empty()) << waveName;
      auto* leave = wave->GetComponent<game::LeaveAreaDestroyer>();
      EXPECT_TRUE(leave && leave->WhenEmpty) << waveName << " stays once its shots are gone";
      for (const auto& fire : fires->MyFires) {
        ASSERT_TRUE(fire) << waveName;
        ExpectSpendable(*fire, waveName + "/" + fire->name);
      }
    }
  }
  EXPECT_GE(bosses, 2) << "the shipped bosses were not found";
}

}  // namespace
