// The broom and fire shops, the combo and speed upgrades and the tabs through
// the real menu. The two shops behave alike, so their cases run over both.
#include <string>
#include <vector>

#include "tests/e2e/UpgradeFixture.h"

namespace {

// One shop as the tests see it. Entry k of names and of buttons belongs to the same offer, so both
// lists need the same length and order. Offer 0 is the one selected on a first run, and offer k
// costs 1000 * k. Stored keys count from 1, so offer 1 of the brooms is unlocked by
// "Broom2IsUnlocked".
struct Shop {
  const char* tab;      // the tab's operation
  const char* choose;   // BuyOrSelectBroom / BuyOrSelectWitchFire
  const char* current;  // the stored choice
  const char* key;      // "Broom" in "Broom2IsUnlocked"
  const char* holder;   // its tab's holder
  std::vector<std::string> names;
  std::vector<std::string> buttons;
};

// The brooms must stay first: the refused gold broom test reads their offers through kShops[0].
const Shop kShops[] = {
    {"OnMagicBroomClick",
     "BuyOrSelectBroom",
     "CurrentBroom",
     "Broom",
     "MagicBroomHolder",
     {"BrownBroom", "SilverBroom", "GoldBroom"},
     {"BrownBroomBtn", "SilverBroomBtn", "GoldBroomBtn"}},
    {"OnMagicWandClick",
     "BuyOrSelectWitchFire",
     "CurrentWitchFire",
     "WitchFire",
     "MagicWandHolder",
     {"SimpleFire", "LaserFire", "ThunderFire"},
     {"WitchSimpleFireBtn", "WitchLaserFireBtn", "WitchThunderFireBtn"}},
};

class UpgradeShopTest : public e2e::UpgradeFixture {
 protected:
  // Offer(kShops[0], 1) ends in "MagicBroomHolder/SilverBroomCard/SilverBroomBtn".
  static std::string Offer(const Shop& s, int k) {
    return Info(std::string(s.holder) + "/" + s.names[k] + "Card/" + s.buttons[k]);
  }
  static std::string Upgrade(const char* card, const char* button) {
    return Info(std::string("MagicBroomHolder/") + card + "/" + button);
  }
  static std::string Combo() { return Info("MagicWandHolder/ComboCard/ComboUpgradeBtn"); }
  static std::string Speed() { return Info("MagicBroomHolder/SpeedCard/WitchSpeedUpgradeBtn"); }
  static std::string Gauge() { return Info("MagicBroomHolder/SpeedCard/Window/Gauge/WitchSpeedSlider"); }
  // The step reached and the one on offer, joined by a space: "1 2" on a first run.
  std::string Gauges() {
    return Value("get " + Gauge() + " Slider value") + " " + Value("get " + Gauge() + "/NextStep Slider value");
  }
  // The broom the preview shows: both of its parts, and no other broom's.
  std::string PreviewBroom() {
    // Names are appended without a break, so two brooms shown at once give "BrownBroomGoldBroom"
    // and none gives an empty string; either fails a comparison with a single name. A broom with
    // only one of its two parts visible ends the search and is named in the result.
    std::string shown;
    for (const char* broom : {"BrownBroom", "SilverBroom", "GoldBroom"}) {
      bool showcase = Active(Panel("Frame/PreviewWitch/Broom/") + broom);
      bool ridden = Active(Witch(std::string(broom) + "WitchPart"));
      if (showcase != ridden) return std::string("half of ") + broom;
      if (showcase) shown += broom;
    }
    return shown;
  }
};

TEST_F(UpgradeShopTest, FirstRunShowsTheFirstOfferSelectedAndThePricesOfTheOthers) {
  OpenUpgradePanel();
  for (const Shop& s : kShops) {
    SCOPED_TRACE(s.key);
    Menu(s.tab);
    EXPECT_EQ(Text(Offer(s, 0) + "/UpgradeAmountText"), "Selected");
    EXPECT_FALSE(Tappable(Offer(s, 0)));
    EXPECT_FALSE(Active(Offer(s, 0) + "/CoinImage"));
    for (int k = 1; k <= 2; ++k) {
      // 1000 for the second offer and 2000 for the third.
      EXPECT_EQ(Text(Offer(s, k) + "/UpgradeAmountText"), std::to_string(1000 * k)) << k;
      EXPECT_TRUE(Active(Offer(s, k) + "/CoinImage")) << k;
      EXPECT_TRUE(Tappable(Offer(s, k))) << k;
    }
  }
  EXPECT_EQ(PreviewBroom(), "BrownBroom");
  EXPECT_EQ(Text(Combo() + "/UpgradeAmountText"), "4000");
  EXPECT_TRUE(Active(Combo() + "/CoinImage"));
  EXPECT_EQ(Gauges(), "1 2");
  EXPECT_EQ(Text(Speed() + "/UpgradeAmountText"), "500");
}

TEST_F(UpgradeShopTest, AnExactBalanceBuysAnOfferAndTheOldChoiceBecomesTappable) {
  OpenUpgradePanel();
  for (const Shop& s : kShops) {
    SCOPED_TRACE(s.key);
    Menu(s.tab);
    // Exactly the price of offer 1. It is set again for each shop because the purchase leaves
    // nothing over.
    SetCoins(1000);
    // The result is dropped on purpose: the call puts the sentinel clip back, so the tab's own
    // click is not taken for the sound of the purchase.
    SoundSinceLastLook();
    ASSERT_EQ(Send("press " + Offer(s, 1)), "ok");
    // The coin text counts towards the new balance, so it gets a full second before it is
    // compared.
    ASSERT_EQ(Send("step 1"), "ok");
    EXPECT_EQ(SoundSinceLastLook(), "UpgradedSfx");
    EXPECT_EQ(Value("pref get TotalCoins"), "0");
    EXPECT_EQ(Text(Panel("Coins/Text")), "0");
    EXPECT_EQ(Value("pref get " + std::string(s.current)), s.names[1]);
    EXPECT_EQ(Value("pref get " + std::string(s.key) + "2IsUnlocked"), "Yes");
    EXPECT_EQ(Text(Offer(s, 1) + "/UpgradeAmountText"), "Selected");
    EXPECT_FALSE(Tappable(Offer(s, 1)));
    EXPECT_FALSE(Active(Offer(s, 1) + "/CoinImage"));
    EXPECT_EQ(Text(Offer(s, 0) + "/UpgradeAmountText"), "Select");
    EXPECT_TRUE(Tappable(Offer(s, 0)));
    // The third offer, not owned, keeps its price.
    EXPECT_EQ(Text(Offer(s, 2) + "/UpgradeAmountText"), "2000");
    EXPECT_TRUE(Active(Offer(s, 2) + "/CoinImage"));

    // The first offer is already owned. With a balance of 0 this can only be a change of choice,
    // which plays the plain click and not the sound of a purchase.
    ASSERT_EQ(Send("press " + Offer(s, 0)), "ok");
    ASSERT_EQ(Send("step 0.2"), "ok");
    EXPECT_EQ(SoundSinceLastLook(), "ClickSfx");
    EXPECT_EQ(Value("pref get " + std::string(s.current)), s.names[0]);
    EXPECT_EQ(Text(Offer(s, 1) + "/UpgradeAmountText"), "Select");
  }
}

TEST_F(UpgradeShopTest, ARefusedGoldBroomShowsOnThePreviewUntilTheMenuIsLoadedAgain) {
  OpenUpgradePanel();
  Menu("OnMagicBroomClick");
  // One coin less than the 2000 asked.
  SetCoins(1999);
  SoundSinceLastLook();
  Menu("BuyOrSelectBroom", "GoldBroom");
  ASSERT_EQ(Send("step 0.6"), "ok");
  EXPECT_EQ(SoundSinceLastLook(), "NotUpgradedSfx");
  // The preview and the store part ways here: gold is shown, while brown stays the stored choice
  // and no coins are taken.
  EXPECT_EQ(PreviewBroom(), "GoldBroom");
  EXPECT_EQ(Value("pref get CurrentBroom"), "BrownBroom");
  EXPECT_EQ(Value("pref get TotalCoins"), "1999");
  EXPECT_EQ(Text(Offer(kShops[0], 2) + "/UpgradeAmountText"), "2000");
  EXPECT_EQ(Text(Offer(kShops[0], 0) + "/UpgradeAmountText"), "Selected");

  // A refused fire kind changes nothing at all.
  Menu("BuyOrSelectWitchFire", "ThunderFire");
  ASSERT_EQ(Send("step 0.6"), "ok");
  EXPECT_EQ(SoundSinceLastLook(), "NotUpgradedSfx");
  EXPECT_EQ(Value("pref get CurrentWitchFire"), "SimpleFire");
  // Still the gold broom from the earlier refusal, which the fire shop must not disturb.
  EXPECT_EQ(PreviewBroom(), "GoldBroom");

  // Loading the scene again builds the preview from the stored choice, without restarting the
  // program.
  ASSERT_EQ(Send("load MainZone"), "ok");
  ASSERT_EQ(Send("step 0.3"), "ok");
  OpenUpgradePanel();
  EXPECT_EQ(PreviewBroom(), "BrownBroom");
}

TEST_F(UpgradeShopTest, FourSpeedStepsFillTheGaugesAndTheWitchThenSteersFaster) {
  OpenUpgradePanel();
  Menu("OnMagicBroomClick");
  // Enough for four steps at 500 each, which leave 1500, 1000, 500 and 0.
  SetCoins(2000);
  // The next step runs one ahead of the current one until both stop at 5.
  const char* gauges[] = {"2 3", "3 4", "4 5", "5 5"};
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step + 1);
    SoundSinceLastLook();
    ASSERT_EQ(Send("press " + Speed()), "ok");
    ASSERT_EQ(Send("step 1"), "ok");
    EXPECT_EQ(SoundSinceLastLook(), "UpgradedSfx");
    EXPECT_EQ(Value("pref get TotalCoins"), std::to_string(1500 - 500 * step));
    EXPECT_EQ(Gauges(), gauges[step]);
  }
  EXPECT_EQ(Text(Speed() + "/UpgradeAmountText"), "UPGRADED");
  EXPECT_FALSE(Active(Speed() + "/CoinImage"));
  EXPECT_FALSE(Tappable(Speed()));
  // The stored step runs one ahead of the gauge: it is 2 when the gauge shows 1, so four purchases
  // bring it to 6 with the gauge at 5.
  EXPECT_EQ(Value("pref get CurrentWitchSpeedUpgrade"), "6");
  EXPECT_EQ(Value("pref get CurrentWitchSpeed"), "9");
  // The disabled button can no longer be pressed, so the upper limit itself has to be tried by
  // calling the method below.
  EXPECT_EQ(Send("press " + Speed()), "error not-hit");
  // Two more steps could be paid for, so a refusal cannot come from a lack of coins.
  SetCoins(1000);
  Menu("UpgradeWitchSpeed");  // by name, past the top: there is no sixth step to buy
  EXPECT_EQ(Value("pref get CurrentWitchSpeed"), "9");
  EXPECT_EQ(Value("pref get TotalCoins"), "1000");

  ASSERT_EQ(Send("load PlayZone"), "ok");
  ASSERT_EQ(Send("step 0.3"), "ok");
  // Four steps past the first-run pace of 5, half a unit each (the witch's template).
  EXPECT_EQ(Value("get Witch TouchSteering speed"), "7");
}

TEST_F(UpgradeShopTest, TheComboIsBoughtOnceAndTooFewCoinsBuyNoUpgrade) {
  OpenUpgradePanel();
  // One coin short of the combo's 4000; the 499 further down is one short of a speed step.
  SetCoins(3999);
  SoundSinceLastLook();
  Menu("UpgradeCombo");
  ASSERT_EQ(Send("step 0.6"), "ok");
  EXPECT_EQ(SoundSinceLastLook(), "NotUpgradedSfx");
  EXPECT_EQ(Value("pref get TotalCoins"), "3999");
  SetCoins(499);
  Menu("OnMagicBroomClick");
  // Comes after the tab change, whose click would otherwise be the sound found by the next look.
  SoundSinceLastLook();
  Menu("UpgradeWitchSpeed");
  ASSERT_EQ(Send("step 0.6"), "ok");
  EXPECT_EQ(SoundSinceLastLook(), "NotUpgradedSfx");
  EXPECT_EQ(Value("pref get IsComboUpgraded"), "No");
  // 2 is the first-run value, matching gauges of "1 2".
  EXPECT_EQ(Value("pref get CurrentWitchSpeedUpgrade"), "2");
  EXPECT_EQ(Value("pref get TotalCoins"), "499");
  EXPECT_EQ(Gauges(), "1 2");

  SetCoins(4000);
  // The combo's button sits in this tab's holder, and the broom tab was opened above.
  Menu("OnMagicWandClick");
  ASSERT_EQ(Send("press " + Combo()), "ok");
  ASSERT_EQ(Send("step 1"), "ok");
  EXPECT_EQ(SoundSinceLastLook(), "UpgradedSfx");
  EXPECT_EQ(Value("pref get TotalCoins"), "0");
  EXPECT_EQ(Text(Panel("Coins/Text")), "0");
  EXPECT_EQ(Value("pref get IsComboUpgraded"), "Yes");
  EXPECT_EQ(Text(Combo() + "/UpgradeAmountText"), "Upgraded");
  EXPECT_FALSE(Active(Combo() + "/CoinImage"));
  EXPECT_FALSE(Tappable(Combo()));

  // A new process on the same store: what is shown now can only come from the saved values.
  Restart();
  OpenUpgradePanel();
  EXPECT_EQ(Text(Combo() + "/UpgradeAmountText"), "Upgraded");
  EXPECT_FALSE(Tappable(Combo()));
}

TEST_F(UpgradeShopTest, TheCoinTextsEndOnTheStoredBalanceWhenItChangesWhileTheyCount) {
  OpenUpgradePanel();
  SetCoins(2500);
  Menu("BuyOrSelectWitchFire", "LaserFire");
  ASSERT_EQ(Send("step 0.1"), "ok");  // counting down from 2500 to 1500
  // No step runs between these calls, so the balance changes while the first count is still under
  // way. The text must then end on the new balance and not on the 1500 it was heading for.
  for (int tap = 0; tap < 10; ++tap) Menu("FakeCoins");
  ASSERT_EQ(Send("step 1"), "ok");
  EXPECT_EQ(Value("pref get TotalCoins"), "500000");
  EXPECT_EQ(Text(Panel("Coins/Text")), "500000");
}

TEST_F(UpgradeShopTest, OpeningATabMakesOnlyItsOwnButtonUntappable) {
  OpenUpgradePanel();
  const char* tabs[] = {"MagicWandBtnObj", "MagicBroomBtnObj", "FeaturesBtnObj"};
  const char* holders[] = {"MagicWandHolder", "MagicBroomHolder", "FeatureHolder"};
  const char* open[] = {"OnMagicWandClick", "OnMagicBroomClick", "OnFeatureClick"};
  // The panel opens on tab 0, whose button cannot be tapped then, so the round starts with the
  // others and comes back to it last.
  for (int t : {1, 2, 0}) {
    SCOPED_TRACE(open[t]);
    ASSERT_EQ(Send("press " + Panel("Frame/UpgradesBtnsHolderObj/") + tabs[t]), "ok");
    ASSERT_EQ(Send("step 0.2"), "ok");
    EXPECT_EQ(SoundSinceLastLook(), "ClickSfx");
    for (int o = 0; o < 3; ++o) {
      // The three lists share their order, so index t names the button, holder and operation of
      // one tab. All three tabs are checked after each press, which also catches an earlier one
      // left open or left untappable.
      EXPECT_EQ(Tappable(Panel("Frame/UpgradesBtnsHolderObj/") + tabs[o]), o != t) << tabs[o];
      EXPECT_EQ(Active(Info(holders[o])), o == t) << holders[o];
    }
  }
}

}  // namespace
