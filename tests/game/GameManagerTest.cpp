// First-run defaults, the single surviving instance and the shared state.
#include <gtest/gtest.h>

#include "engine/services/Application.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameManager.h"
#include "tests/game/GameFixture.h"

using engine::Prefs;
using game::GameManager;

namespace {

// The base fixture opens a new preference store and resets the shared state for each test, so a
// test starts with no stored keys but those it sets itself.
class GameManagerTest : public gametest::GameFixture {
 protected:
  // No test here steps a frame, so whatever they check must already be done when AddComponent
  // returns.
  GameManager* Create() { return world.CreateObject("GameManager").AddComponent<GameManager>(); }
};

// Spells a flag as the store keeps it, so a rule such as Yes(n == 1) gives "Yes" for the first
// item and "No" for the rest.
std::string Yes(bool yes) { return yes ? "Yes" : "No"; }

TEST_F(GameManagerTest, FirstRunWritesEveryDefault) {
  Create();
  struct IntRow {
    std::string key;
    int value;
  };
  // Keys that follow no numbered pattern are listed here; the loops below add the numbered
  // families to the same table.
  std::vector<IntRow> ints = {
      {"TotalCoins", 100},     {"CurrentStage", 1}, {"CurrentHat", 1},           {"CurrentClothes", 1},
      {"CurrentStocking", 1},  {"CurrentShoe", 1},  {"ComboUpgradePrice", 4000}, {"CurrentWitchSpeedUpgrade", 2},
      {"CurrentWitchSpeed", 5}};
  // Indexed by n - 1, so Hat4Price is hatPrices[3], 225. Stockings and shoes share the hats'
  // prices, while clothes have their own row. Item 1 costs 0, in step with its being the one
  // unlocked from the start.
  const int hatPrices[] = {0, 75, 150, 225, 300, 375, 450, 525};
  const int clothesPrices[] = {0, 200, 400, 600, 800, 1000, 1200, 1400};
  for (int n = 1; n <= 8; ++n) {
    ints.push_back({"Hat" + std::to_string(n) + "Price", hatPrices[n - 1]});
    ints.push_back({"Clothes" + std::to_string(n) + "Price", clothesPrices[n - 1]});
    ints.push_back({"Stocking" + std::to_string(n) + "Price", hatPrices[n - 1]});
    ints.push_back({"Shoe" + std::to_string(n) + "Price", hatPrices[n - 1]});
  }
  const int tierPrices[] = {0, 1000, 2000};
  for (int n = 1; n <= 3; ++n) {
    ints.push_back({"WitchFire" + std::to_string(n) + "UpgradePrice", tierPrices[n - 1]});
    ints.push_back({"Broom" + std::to_string(n) + "UpgradePrice", tierPrices[n - 1]});
  }
  // Unlike the rows above, the price does not climb: each step after the free first one costs 500.
  const int speedPrices[] = {0, 500, 500, 500, 500};
  for (int n = 1; n <= 5; ++n) ints.push_back({"WitchSpeed" + std::to_string(n) + "UpgradePrice", speedPrices[n - 1]});
  // Five stages of ten levels give fifty best scores, which start at 0.
  for (int s = 1; s <= 5; ++s)
    for (int l = 1; l <= 10; ++l)
      ints.push_back({"Stage" + std::to_string(s) + "Level" + std::to_string(l) + "BestCoins", 0});
  for (const auto& row : ints) {
    // Presence is checked apart from the value, so that a row expecting 0, such as a best score,
    // cannot pass merely because a missing key happens to read as 0.
    EXPECT_TRUE(Prefs::HasKey(row.key)) << row.key;
    EXPECT_EQ(Prefs::GetInt(row.key), row.value) << row.key;
  }

  std::vector<std::pair<std::string, std::string>> strings = {{"CurrentWitchFire", "SimpleFire"},
                                                              {"IsComboUpgraded", "No"},
                                                              {"CurrentBroom", "BrownBroom"},
                                                              {"HintsShown", "No"},
                                                              {"ReducedMotion", "No"},
                                                              {"ShotOutlines", "No"}};
  for (int s = 1; s <= 5; ++s) {
    strings.push_back({"Stage" + std::to_string(s) + "IsUnlocked", Yes(s == 1)});
    strings.push_back({"Stage" + std::to_string(s) + "IsCompleted", "No"});
    strings.push_back({"Stage" + std::to_string(s) + "ArtBoardShown", "No"});
    for (int l = 1; l <= 10; ++l) {
      std::string level = "Stage" + std::to_string(s) + "Level" + std::to_string(l);
      // Level 1 is open even in a locked stage: Stage4Level1IsUnlocked is "Yes" while
      // Stage4IsUnlocked is "No". Opening a stage therefore needs no second write for its first
      // level.
      strings.push_back({level + "IsUnlocked", Yes(l == 1)});
      strings.push_back({level + "IsCompleted", "No"});
    }
  }
  for (const char* category : {"Hat", "Clothes", "Stocking", "Shoe"})
    for (int n = 1; n <= 8; ++n) strings.push_back({category + std::to_string(n) + "IsUnlocked", Yes(n == 1)});
  for (int n = 1; n <= 3; ++n) {
    strings.push_back({"WitchFire" + std::to_string(n) + "IsUnlocked", Yes(n == 1)});
    strings.push_back({"Broom" + std::to_string(n) + "IsUnlocked", Yes(n == 1)});
  }
  for (const auto& [key, value] : strings) EXPECT_EQ(Prefs::GetString(key), value) << key;

  // The volumes and the daily reward belong to their own components.
  for (const char* key : {"MusicVolume", "SfxVolume", "PlayDate", "Day"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
  EXPECT_FALSE(engine::Application::ScreenSleepEnabled());
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
}

TEST_F(GameManagerTest, ExistingKeysKeepTheirValues) {
  // A stored 0 is the telling case: defaults must be held back by the key's presence, not by its
  // value, or a player who had spent everything would be given 100 coins again.
  Prefs::SetInt("TotalCoins", 0);
  Prefs::SetString("Stage2IsUnlocked", "Yes");
  Prefs::SetString("CurrentWitchFire", "LaserFire");
  Create();
  EXPECT_EQ(Prefs::GetInt("TotalCoins"), 0);
  EXPECT_EQ(Prefs::GetString("Stage2IsUnlocked"), "Yes");
  EXPECT_EQ(Prefs::GetString("CurrentWitchFire"), "LaserFire");
  EXPECT_EQ(Prefs::GetString("Stage3IsUnlocked"), "No");  // missing ones still get theirs
}

TEST_F(GameManagerTest, ASecondCopyDestroysItselfAndLeavesTheSharedState) {
  GameManager* first = Create();
  // Set after the first manager is up, so a second copy that reset or reloaded the shared state
  // would show in the checks below.
  GameManager::CurrentStage = 3;
  GameManager::IsResumedWithCoins = true;
  // The reference is taken before the component is added, because the object is destroyed during
  // AddComponent. A raw pointer would dangle by the check below, whereas the Ref reads as false.
  engine::Ref<engine::GameObject> secondObject(&world.CreateObject("GameManager"));
  secondObject->AddComponent<GameManager>();
  EXPECT_FALSE(secondObject);  // gone at once, not at the end of the frame
  EXPECT_EQ(GameManager::instance.get(), first);
  EXPECT_EQ(GameManager::CurrentStage, 3);
  EXPECT_TRUE(GameManager::IsResumedWithCoins);
}

TEST_F(GameManagerTest, SurvivesSceneLoads) {
  GameManager* gm = Create();
  // The manager must sit on a root object of its own; under a parent, its life would be tied to
  // that parent's.
  EXPECT_EQ(gm->gameObject().transform().root().gameObject().name, "GameManager");
  EXPECT_NE(world.persistentScene().roots.size(), 0u);
}

}  // namespace
