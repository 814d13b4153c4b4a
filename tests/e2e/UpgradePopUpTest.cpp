// The power-up card of the level-complete panel and the way it leads to the
// shop: the card, its two controls, and the tab the menu opens for PType.
#include <string>

#include "tests/e2e/UpgradeFixture.h"

namespace {

class UpgradePopUpTest : public e2e::UpgradeFixture {
 protected:
  static std::string Card(const std::string& path = "") {
    return "PlayCanvas/CompletePanel/PowerUpPopUp/Card" + (path.empty() ? "" : "/" + path);
  }
  // A won level in PlayZone, without the interstitial in the way.
  void WinALevel() {
    Start("PlayZone");
    ASSERT_EQ(Send("ads a-interstitial empty"), "ok");
    ASSERT_EQ(Send("ads b-fill no"), "ok");
    ASSERT_EQ(Send("step 1"), "ok");
    ASSERT_EQ(Send("call @PlayUIManager PlayUIManager UpdateCoins 7"), "ok");  // the level's coins
    ASSERT_EQ(Send("call @PlayUIManager PlayUIManager OnStageLevelComplete"), "ok");
  }
  std::string OpenTab() {
    std::string open;
    for (const char* holder : {"MagicWandHolder", "MagicBroomHolder", "FeatureHolder"})
      if (Active(Info(holder))) open += holder;
    return open;
  }
};

TEST_F(UpgradePopUpTest, TheCardComesOnceTheCoinsAreBankedWithOnePictureAndNextClosesIt) {
  WinALevel();
  ASSERT_EQ(Send("step 0.5"), "ok");
  EXPECT_FALSE(Active(Card())) << "not while the coins are still counted";
  ASSERT_EQ(Send("step 6"), "ok");
  ASSERT_TRUE(Active("PlayCanvas/CompletePanel/Window/LevelCompleteHome"));
  ASSERT_TRUE(Active(Card()));
  int shownType = std::stoi(Value("static Constants PType"));
  ASSERT_GE(shownType, 0);
  ASSERT_LE(shownType, 11);
  for (int p = 0; p < 12; ++p) EXPECT_EQ(Active(Card("Pictures/PowerUp" + std::to_string(p))), p == shownType) << p;

  ASSERT_EQ(Send("press " + Card("NextButton")), "ok");
  ASSERT_EQ(Send("step 1"), "ok");
  EXPECT_FALSE(Active(Card()));
  EXPECT_EQ(Value("static Constants isUpgradePress"), "false");
  EXPECT_EQ(Value("scene"), "PlayZone");
}

TEST_F(UpgradePopUpTest, UpgradeGoesHomeToTheShopOnTheTabOfThePicture) {
  WinALevel();
  ASSERT_EQ(Send("step 7"), "ok");
  ASSERT_TRUE(Active(Card()));
  ASSERT_EQ(Send("static Constants PType = 9"), "ok");  // the clothes
  ASSERT_EQ(Send("press " + Card("UpgradeButton")), "ok");
  EXPECT_EQ(Value("static Constants isUpgradePress"), "true");
  ASSERT_EQ(Send("step 0.3"), "ok");
  ASSERT_EQ(Value("scene"), "MainZone");
  EXPECT_TRUE(Active(Panel("Frame/UpgradesBtnsHolderObj")));
  EXPECT_EQ(OpenTab(), "MagicWandHolder");
  ASSERT_EQ(Send("step 0.5"), "ok");
  EXPECT_EQ(OpenTab(), "FeatureHolder");
  EXPECT_EQ(Value("pref get TotalCoins"), "107") << "the level's coins were banked first";
}

struct TabCase {
  int pType;
  const char* tab;    // the holder shown after the panel has been open half a second
  const char* sound;  // BackSfx: none played
};

TEST_F(UpgradePopUpTest, ThePictureNumberChoosesTheTabAndOutOfRangeNumbersDoNothing) {
  const TabCase cases[] = {
      {3, "MagicWandHolder", "ClickSfx"}, {4, "MagicBroomHolder", "ClickSfx"}, {7, "MagicBroomHolder", "ClickSfx"},
      {8, "FeatureHolder", "ClickSfx"},   {11, "FeatureHolder", "ClickSfx"},   {12, "MagicWandHolder", "BackSfx"},
      {-1, "MagicWandHolder", "BackSfx"},
  };
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.pType);
    Restart();
    ASSERT_EQ(Send("static Constants isUpgradePress = true"), "ok");
    ASSERT_EQ(Send("static Constants PType = " + std::to_string(c.pType)), "ok");
    OpenUpgradePanel();  // half a second passes there: the panel's opening click is over
    SoundSinceLastLook();
    ASSERT_EQ(Send("step 0.6"), "ok");
    EXPECT_EQ(OpenTab(), c.tab);
    EXPECT_EQ(SoundSinceLastLook(), c.sound);
  }
}

TEST_F(UpgradePopUpTest, WithoutAPopUpsUpgradeThePanelKeepsTheTabThePlayerTapped) {
  ASSERT_EQ(Send("static Constants PType = 9"), "ok");
  OpenUpgradePanel();
  Menu("OnMagicBroomClick");
  ASSERT_EQ(Send("step 1"), "ok");
  EXPECT_EQ(OpenTab(), "MagicBroomHolder");
}

}  // namespace
