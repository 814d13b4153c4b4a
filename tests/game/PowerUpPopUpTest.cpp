// The power-up pop-up's small components: the random picture and its number,
// the upgrade flag, the panel opened after it, the picture groups, and the
// card that waits for another element to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/services/Random.h"
#include "engine/storage/Prefs.h"
#include "game/core/StoredKeys.h"
#include "game/menu/CheckIfUpgradeTrue.h"
#include "game/menu/Constants.h"
#include "game/menu/NextPopUp.h"
#include "game/menu/PopUpWhenShown.h"
#include "game/menu/ShowPowerUps.h"
#include "game/menu/ShowPowerUpsInBox.h"
#include "tests/game/GameFixture.h"

using engine::GameObject;

namespace {

// The pop-up components pass the picked number and the upgrade flag through static fields that
// outlive a test's world, so both are reset before and after every test.
class PowerUpPopUpTest : public gametest::GameFixture {
 protected:
  PowerUpPopUpTest() { ResetConstants(); }
  ~PowerUpPopUpTest() override { ResetConstants(); }
  static void ResetConstants() {
    game::Constants::isUpgradePress = false;
    game::Constants::PType = 0;
  }
  // `count` hidden pictures under a new holder.
  std::vector<engine::Ref<GameObject>> Pictures(GameObject& holder, int count) {
    std::vector<engine::Ref<GameObject>> pictures;
    for (int i = 0; i < count; ++i) {
      GameObject& p = world.CreateObject("Picture", &holder);
      p.SetActive(false);
      pictures.push_back(&p);
    }
    return pictures;
  }
  // A new card of twelve pictures drawn with `seed`, PType set to -5 before it wakes.
  GameObject& DrawCard(uint64_t seed, game::ShowPowerUps*& show) {
    // Seeding right before the card is built ties the draw to the seed, so the same seeds give the
    // same pictures on every run.
    engine::Random::Seed(seed);
    GameObject& card = world.CreateObject("Card");
    // The card stays inactive until its pictures are assigned; a component waking without them
    // would have nothing to draw from.
    card.SetActive(false);
    show = card.AddComponent<game::ShowPowerUps>();
    show->PowerUps = Pictures(card, 12);
    // No picture has the number -5, so finding it afterwards means that nothing was drawn.
    game::Constants::PType = -5;
    card.SetActive(true);
    Frames(1);
    return card;
  }
  // Gives the indexes of the active pictures in ascending order. It reads each picture's own flag,
  // so the result does not depend on whether the holder is shown.
  static std::vector<int> Shown(const std::vector<engine::Ref<GameObject>>& pictures) {
    std::vector<int> shown;
    for (size_t i = 0; i < pictures.size(); ++i)
      if (pictures[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }
};

TEST_F(PowerUpPopUpTest, ShowPowerUpsShowsOnePictureAtRandomAndLeavesItsNumber) {
  std::vector<int> seen(12, 0);
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    game::ShowPowerUps* show = nullptr;
    GameObject& card = DrawCard(seed, show);
    std::vector<int> shown = Shown(show->PowerUps);
    ASSERT_EQ(shown.size(), 1u) << "seed " << seed;
    EXPECT_EQ(game::Constants::PType, shown[0]);
    ++seen[static_cast<size_t>(shown[0])];
    // `show` and its pictures go with the card, so the number must have been read before this.
    world.DestroyImmediate(card);
  }
  // Every picture, the first and the last too, can come up.
  for (size_t p = 0; p < seen.size(); ++p) EXPECT_GT(seen[p], 0) << p;
}

// "New in the shop!" is only what the player does not have yet.
TEST_F(PowerUpPopUpTest, ShowPowerUpsOffersOnlyWhatIsNotOwnedAndNothingWhenAllIs) {
  using engine::Prefs;
  // Writes every key that can rule a picture out: three fires, three brooms, the combo, the speed
  // at 6 and eight items in each of four categories. Calling it again also overwrites a "No"
  // stored in between.
  auto ownEverything = [] {
    for (int k = 1; k <= 3; ++k) {
      Prefs::SetString(game::keys::Numbered("WitchFire", k, "IsUnlocked"), "Yes");
      Prefs::SetString(game::keys::Numbered("Broom", k, "IsUnlocked"), "Yes");
    }
    Prefs::SetString("IsComboUpgraded", "Yes");
    Prefs::SetInt("CurrentWitchSpeedUpgrade", 6);
    for (const char* category : {"Hat", "Clothes", "Stocking", "Shoe"})
      for (int i = 1; i <= 8; ++i) Prefs::SetString(game::keys::ItemUnlocked(category, i), "Yes");
  };
  // Which pictures came up over many draws.
  auto drawn = [&] {
    std::vector<int> seen;
    for (uint64_t seed = 1; seed <= 80; ++seed) {
      game::ShowPowerUps* show = nullptr;
      GameObject& card = DrawCard(seed, show);
      std::vector<int> shown = Shown(show->PowerUps);
      EXPECT_EQ(shown.empty(), !card.activeSelf()) << "a card without a picture is not shown";
      for (int n : shown)
        if (std::find(seen.begin(), seen.end(), n) == seen.end()) seen.push_back(n);
      if (shown.empty()) {
        EXPECT_EQ(game::Constants::PType, -5);
      }
      world.DestroyImmediate(card);
    }
    std::sort(seen.begin(), seen.end());
    return seen;
  };
  // The first win: the simple fire and the brown broom are the player's, one hat of eight too.
  Prefs::SetString("WitchFire1IsUnlocked", "Yes");
  Prefs::SetString("Broom1IsUnlocked", "Yes");
  Prefs::SetString("Hat1IsUnlocked", "Yes");
  Prefs::SetInt("CurrentWitchSpeedUpgrade", 2);
  // Owning the first fire and the first broom takes out pictures 0 and 4. One hat of eight does
  // not take out the hats: a category stays on offer until all its items are owned.
  EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11}));
  ownEverything();
  // A stored "No" counts as not owned, so the shoe picture, number 11, is the one left.
  Prefs::SetString("Shoe8IsUnlocked", "No");
  EXPECT_EQ(drawn(), (std::vector<int>{11})) << "one shoe left to buy";
  ownEverything();
  EXPECT_EQ(drawn(), (std::vector<int>{}));
}

// An empty picture list must be left alone, without drawing a number from it; the 7 stored before
// still stands.
TEST_F(PowerUpPopUpTest, ShowPowerUpsWithoutPicturesLeavesTheNumberAlone) {
  game::Constants::PType = 7;
  world.CreateObject("Card").AddComponent<game::ShowPowerUps>();
  Frames(1);
  EXPECT_EQ(game::Constants::PType, 7);
}

TEST_F(PowerUpPopUpTest, UpgradeSetsTheFlagForTheRunAndCloseHidesThePopUp) {
  GameObject& card = world.CreateObject("Card");
  auto* controls = card.AddComponent<game::NextPopUp>();
  controls->PopUp = &card;
  // Going on without an upgrade leaves the flag down. The second call, after the upgrade press,
  // shows that going on does not clear it either.
  controls->OnClickNext();
  EXPECT_FALSE(game::Constants::isUpgradePress);
  controls->OnClickUpgrade();
  controls->OnClickNext();
  EXPECT_TRUE(game::Constants::isUpgradePress);
  controls->ClosePopUpBound();
  EXPECT_FALSE(card.activeSelf());
}

TEST_F(PowerUpPopUpTest, CheckIfUpgradeTrueOpensItsPanelOnlyAfterAnUpgradePress) {
  for (bool pressed : {false, true}) {
    SCOPED_TRACE(pressed);
    game::Constants::isUpgradePress = pressed;
    GameObject& panel = world.CreateObject("UpgradePanel");
    panel.SetActive(false);
    // The component is added to an active object and gets its panel afterwards, so the panel has
    // to be in place before the next frame, where the result is checked.
    world.CreateObject("Check").AddComponent<game::CheckIfUpgradeTrue>()->UpgradePanel = &panel;
    Frames(1);
    EXPECT_EQ(panel.activeSelf(), pressed);
  }
}

// PowerUp0 picks within p01 and PowerUp1 within p02, both counting from 0, and a pick in one group
// leaves the other as it was.
TEST_F(PowerUpPopUpTest, ShowPowerUpsInBoxShowsOneOfEachGroupAndStartsAgainWhenShown) {
  GameObject& box = world.CreateObject("Box");
  box.SetActive(false);
  auto* groups = box.AddComponent<game::ShowPowerUpsInBox>();
  groups->p01 = Pictures(box, 3);
  groups->p02 = Pictures(box, 4);
  box.SetActive(true);
  EXPECT_EQ(Shown(groups->p01), std::vector<int>{0});
  EXPECT_EQ(Shown(groups->p02), std::vector<int>{0});
  groups->PowerUp0(2);
  groups->PowerUp1(3);
  EXPECT_EQ(Shown(groups->p01), std::vector<int>{2});
  EXPECT_EQ(Shown(groups->p02), std::vector<int>{3});
  groups->PowerUp1(4);  // no such picture: the group shows none rather than failing
  EXPECT_TRUE(Shown(groups->p02).empty());
  box.SetActive(false);
  // Showing the box again puts each group back on its first picture, including the one that was
  // showing none.
  box.SetActive(true);
  EXPECT_EQ(Shown(groups->p01), std::vector<int>{0});
  EXPECT_EQ(Shown(groups->p02), std::vector<int>{0});
}

TEST_F(PowerUpPopUpTest, ThePopUpComesOnceItsTargetShowsAndStaysClosedOnceClosed) {
  GameObject& target = world.CreateObject("HomeButton");
  target.SetActive(false);
  GameObject& popUp = world.CreateObject("Card");
  popUp.SetActive(false);
  // The waiting component sits on an active object of its own; on the hidden card it would not be
  // updated and could not open it.
  auto* waits = world.CreateObject("PowerUpPopUp").AddComponent<game::PopUpWhenShown>();
  waits->Target = &target;
  waits->PopUp = &popUp;
  Frames(3);
  EXPECT_FALSE(popUp.activeSelf());
  target.SetActive(true);
  Frames(1);
  EXPECT_TRUE(popUp.activeSelf());
  // The target is still showing, so a component that merely followed it would open the card again
  // within these three frames.
  popUp.SetActive(false);
  Frames(3);
  EXPECT_FALSE(popUp.activeSelf());
}

}  // namespace
