// The wardrobe through the real menu: the four categories behave alike, so
// each case runs over all four; the play scene dresses the witch as bought.
#include <string>
#include <vector>

#include "tests/e2e/UpgradeFixture.h"

namespace {

// Drives the running game by text commands and reads back labels, colours, stored preferences and
// sounds. The kCategories rows supply the names and prices, and the helpers below turn a row and
// an item number into a path or preference key. A pass over a category opens it from the panel's
// Feature tab and leaves with a single BackFrom, so that the next Open finds the tabs again. The
// last case carries the purchases through a restart and into the play scene.
struct Category {
  const char* key;     // "Hat": "CurrentHat", "Hat3IsUnlocked", the buttons Hat1 ... Hat8
  const char* view;    // its view inside FeaturesUpgradeHolderObj
  const char* open;    // the Feature tab's operation that opens it
  const char* choose;  // the item buttons' operation
  int priceStep;       // first-run price of item i is (i - 1) * priceStep
};

// The names follow no common pattern (two views end in HolderObj and two in Holder), so they are
// spelled out instead of being built from the key.
const Category kCategories[] = {
    {"Hat", "HatsUpgradeHolderObj", "OnMagicHatClick", "SelectOrPurchaseHats", 75},
    {"Clothes", "ClothesUpgradeHolderObj", "OnClothesClick", "SelectOrPurchaseClothes", 200},
    {"Stocking", "StockingsUpgradeHolder", "OnStockingsClick", "SelectOrPurchaseStocking", 75},
    {"Shoe", "ShoesUpgradeHolder", "OnShoesClick", "SelectOrPurchaseShoe", 75},
};

class UpgradeWardrobeTest : public e2e::UpgradeFixture {
 protected:
  // Item 3 of the hats is "HatsUpgradeHolderObj/Hat3" below the holder; callers append "/Price" or
  // "/Select" to reach its labels.
  static std::string Item(const Category& c, int i) {
    return Panel("Frame/FeaturesUpgradeHolderObj/") + c.view + "/" + c.key + std::to_string(i);
  }
  std::string Key(const Category& c, int i, const char* suffix) { return c.key + std::to_string(i) + suffix; }
  // The upgrade panel must already be open with its tabs showing. A failed ASSERT ends only this
  // helper, not the test that called it.
  void Open(const Category& c) {
    Menu("OnFeatureClick");
    Menu(c.open);
    ASSERT_EQ(Send("step 0.3"), "ok");
  }
};

TEST_F(UpgradeWardrobeTest, FirstRunShowsItemOneSelectedAndEveryOtherPrice) {
  OpenUpgradePanel();
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.key);
    Open(c);
    EXPECT_EQ(Text(Item(c, 1) + "/Select"), "Selected");
    // Black marks the selected item; an owned item that is not selected has a white label, as the
    // purchase case checks.
    EXPECT_EQ(Value("get " + Item(c, 1) + "/Select Text color"), "0 0 0 1");
    EXPECT_FALSE(Tappable(Item(c, 1)));
    EXPECT_FALSE(Active(Item(c, 1) + "/Price"));
    // Prices start at item 2: clothes run from 1 * 200 = 200 to 7 * 200 = 1400, the other
    // categories from 75 to 525.
    for (int i = 2; i <= 8; ++i) {
      EXPECT_EQ(Text(Item(c, i) + "/Price"), std::to_string((i - 1) * c.priceStep)) << i;
      EXPECT_TRUE(Active(Item(c, i) + "/Price/Coin")) << i;
      EXPECT_FALSE(Active(Item(c, i) + "/Select")) << i;
      EXPECT_TRUE(Tappable(Item(c, i))) << i;
    }
    // The preview witch wears item 1 of the category, and nothing else of it.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Active(e2e::UpgradeFixture::Witch(c.key + std::to_string(i))), i == 1) << i;
    Menu("BackFrom", "UpgradePanel");
  }
}

TEST_F(UpgradeWardrobeTest, AnExactBalanceBuysTheItemSelectsItAndLeavesNothing) {
  OpenUpgradePanel();
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.key);
    Open(c);
    // (3 - 1) steps: 150 coins for a hat, 400 for clothes. The balance is set anew in each pass
    // because the previous purchase left it at 0.
    const int price = 2 * c.priceStep;  // item 3
    SetCoins(price);
    // The result is dropped on purpose: this look uses up the sounds of opening the menu, so the
    // next one reports the purchase alone.
    SoundSinceLastLook();
    ASSERT_EQ(Send("press " + Item(c, 3)), "ok");
    ASSERT_EQ(Send("step 1"), "ok");
    EXPECT_EQ(SoundSinceLastLook(), "UpgradedSfx");
    EXPECT_TRUE(Logged("Purchase And Select"));
    EXPECT_EQ(Value("pref get TotalCoins"), "0");
    EXPECT_EQ(Value("pref get " + Key(c, 3, "IsUnlocked")), "Yes");
    EXPECT_EQ(Value(std::string("pref get Current") + c.key), "3");
    EXPECT_EQ(Text(Panel("Coins/Text")), "0");
    EXPECT_EQ(Text(Item(c, 3) + "/Select"), "Selected");
    EXPECT_FALSE(Active(Item(c, 3) + "/Price"));
    EXPECT_FALSE(Tappable(Item(c, 3)));
    // The item it replaces is owned again, white and tappable.
    EXPECT_EQ(Text(Item(c, 1) + "/Select"), "Select");
    EXPECT_EQ(Value("get " + Item(c, 1) + "/Select Text color"), "1 1 1 1");
    EXPECT_TRUE(Tappable(Item(c, 1)));
    EXPECT_TRUE(Active(e2e::UpgradeFixture::Witch(c.key + std::string("3"))));
    EXPECT_FALSE(Active(e2e::UpgradeFixture::Witch(c.key + std::string("1"))));

    // Choosing an owned item again only switches, with a click.
    ASSERT_EQ(Send("press " + Item(c, 1)), "ok");
    ASSERT_EQ(Send("step 0.2"), "ok");
    EXPECT_EQ(SoundSinceLastLook(), "ClickSfx");
    EXPECT_EQ(Value(std::string("pref get Current") + c.key), "1");
    // Item 3 stays owned after the switch, so it offers "Select" and not its price.
    EXPECT_EQ(Text(Item(c, 3) + "/Select"), "Select");
    Menu("BackFrom", "UpgradePanel");
  }
}

TEST_F(UpgradeWardrobeTest, TooFewCoinsChangeNothingButTheSound) {
  OpenUpgradePanel();
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.key);
    Open(c);
    // For hats this is 524 coins against a price of 525, for clothes 1399 against 1400.
    SetCoins(7 * c.priceStep - 1);  // one coin short of item 8
    SoundSinceLastLook();
    Menu(c.choose, "8");
    ASSERT_EQ(Send("step 0.6"), "ok");
    EXPECT_EQ(SoundSinceLastLook(), "NotUpgradedSfx");
    EXPECT_TRUE(Logged("Not Enough Coins"));
    EXPECT_EQ(Value("pref get TotalCoins"), std::to_string(7 * c.priceStep - 1));
    EXPECT_EQ(Value("pref get " + Key(c, 8, "IsUnlocked")), "No");
    EXPECT_EQ(Value(std::string("pref get Current") + c.key), "1");
    EXPECT_EQ(Text(Item(c, 8) + "/Price"), std::to_string(7 * c.priceStep));
    EXPECT_EQ(Text(Item(c, 1) + "/Select"), "Selected");
    Menu("BackFrom", "UpgradePanel");
  }
}

TEST_F(UpgradeWardrobeTest, BackFromACategoryHidesEveryViewAndASecondBackClosesThePanel) {
  OpenUpgradePanel();
  Open(kCategories[0]);
  Menu("BackFrom", "UpgradePanel");
  ASSERT_EQ(Send("step 0.3"), "ok");
  // A second category is opened after the first was left, so a hat view that stayed active would
  // show up in the loop below.
  Open(kCategories[2]);
  for (const Category& c : kCategories)
    EXPECT_EQ(Active(Panel("Frame/FeaturesUpgradeHolderObj/") + c.view), &c == &kCategories[2]) << c.key;
  Menu("BackFrom", "UpgradePanel");
  ASSERT_EQ(Send("step 0.3"), "ok");
  EXPECT_TRUE(Active(Panel("Frame/UpgradesBtnsHolderObj")));
  Menu("BackFrom", "UpgradePanel");
  ASSERT_EQ(Send("step 0.5"), "ok");
  EXPECT_FALSE(Active(Panel("")));
}

TEST_F(UpgradeWardrobeTest, PurchasesSurviveARestartAndThePlaySceneUsesThem) {
  // The four fifth items cost 3 * 300 + 800 = 1700, which leaves 8300 for the broom and the fire.
  SetCoins(10000);
  OpenUpgradePanel();
  for (const Category& c : kCategories) {
    Open(c);
    Menu(c.choose, "5");
    Menu("BackFrom", "UpgradePanel");
  }
  Menu("BuyOrSelectBroom", "SilverBroom");
  Menu("BuyOrSelectWitchFire", "LaserFire");
  // From here on the selections can only come from what was stored, not from the menu's earlier
  // state.
  Restart();
  OpenUpgradePanel();
  for (const Category& c : kCategories) {
    SCOPED_TRACE(c.key);
    Open(c);
    EXPECT_EQ(Text(Item(c, 5) + "/Select"), "Selected");
    EXPECT_EQ(Text(Item(c, 1) + "/Select"), "Select");
    EXPECT_TRUE(Active(e2e::UpgradeFixture::Witch(c.key + std::string("5"))));
    Menu("BackFrom", "UpgradePanel");
  }
  EXPECT_EQ(Value("pref get CurrentBroom"), "SilverBroom");

  ASSERT_EQ(Send("load PlayZone"), "ok");
  ASSERT_EQ(Send("step 0.5"), "ok");
  ASSERT_EQ(Value("scene"), "PlayZone");
  // Exactly one of the eight pieces may be active per category, so a leftover item 1 fails as
  // surely as a missing item 5.
  for (const Category& c : kCategories)
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Active("Witch/" + (c.key + std::to_string(i))), i == 5) << c.key << i;
  EXPECT_TRUE(Active("Witch/SilverBroom"));
  EXPECT_FALSE(Active("Witch/BrownBroom"));
  EXPECT_EQ(Value("get @FirePooling FirePooling firename"), "LaserFire");
}

}  // namespace
