// The main menu through the real program: what stored progress shows, the way
// from the cover to a level, the story boards, back from every view, the
// upgrade panel after a won level, the volumes and the test coins.
#include "tests/e2e/MenuFixture.h"

namespace e2e {
namespace {

// The tests start the program with Start, put progress straight into the store with SetPref and
// call Reload where the menu has to show it afresh. Shown asks whether something is on screen with
// all its parents, On only whether it is switched on itself, so closed panels can be examined too.
// Press runs 0.05 seconds of frames after its tap; a plain Send of "press" leaves the stepping to
// the test, which matters for exact timing and for quitting.
class MenuTest : public MenuFixture {};

TEST_F(MenuTest, FirstRunOpensOnTheCoverWithOneStageAndOneLevelOfEachStageOpen) {
  Start();
  EXPECT_TRUE(Shown(kCover));
  EXPECT_FALSE(Shown(kHolder));
  OpenMainPanel();
  EXPECT_FALSE(Shown(kCover));
  EXPECT_TRUE(Shown(kMain));

  // The stages panel is not open here: its texts and switches are read through Text and On, which
  // do not need it on screen.
  EXPECT_EQ(Text(kStages + "/Counter/TotalStagesUnlockedText"), "01/05");
  for (int s = 1; s <= 5; ++s) {
    SCOPED_TRACE("stage " + std::to_string(s));
    EXPECT_EQ(On(StageButton(s) + "/Locked"), s > 1);
    EXPECT_EQ(On(StageButton(s) + "/Unlocked"), s == 1);
    EXPECT_FALSE(On(StageButton(s) + "/Completed"));
    for (int l = 1; l <= 10; ++l) {
      SCOPED_TRACE("level " + std::to_string(l));
      // The path comes in quotes because "StageLevels (1)" holds a space; Child puts the name
      // inside the closing quote, so ".../Level1" becomes ".../Level1/Text" within one pair.
      std::string b = LevelButton(s, l);
      // Level 1 of every stage is open from the start; stage 1's is the one a player reaches.
      EXPECT_EQ(On(Child(b, "Text")), l == 1);
      EXPECT_EQ(On(Child(b, "Locked")), l != 1);
      EXPECT_EQ(On(Child(b, "BossBadge")), l == 5 || l == 10) << "the boss levels carry the badge";
      EXPECT_FALSE(On(Child(b, "BestCoins"))) << "nothing won yet";
      if (l > 1) {
        EXPECT_EQ(Get(b + " Image sprite"), "menu/level_tile_locked");
        EXPECT_EQ(Get(Child(b, "Stars") + " Image sprite"), "menu/star_empty");
      }
    }
  }
  EXPECT_EQ(Get(LevelButton(1, 1) + " Button interactable"), "true");
  EXPECT_EQ(Text(kHolder + "/CoinBar/Text"), "100");
  EXPECT_EQ(Text(kUpgrade + "/Coins/Text"), "100");
  EXPECT_EQ(Get(kSettings + "/Frame/MusicSlider Slider value"), "1");
  EXPECT_EQ(Get(kSettings + "/Frame/SfxSlider Slider value"), "1");
  EXPECT_EQ(Get("SoundManager/Music AudioSource clip"), "MenuMusic");
}

TEST_F(MenuTest, StoredProgressSetsTheCounterTheBadgesAndWhatCanBeTapped) {
  Start();
  SetPref("Stage3IsUnlocked", "string Yes");  // stage 2 stays locked
  SetPref("Stage1IsCompleted", "string Yes");
  SetPref("Stage1Level1IsCompleted", "string Yes");
  SetPref("Stage1Level2IsUnlocked", "string Yes");
  SetPref("Stage1Level1BestCoins", "int 512");
  SetPref("Stage1Level2BestCoins", "int 40");  // not won: no haul shows
  // Start built the menu before these values were stored, so it is loaded again to show them.
  Reload();
  // Stages 1 and 3 are open, two in all, yet the counter reads 03: it follows the highest open
  // stage, not how many are open.
  EXPECT_EQ(Text(kStages + "/Counter/TotalStagesUnlockedText"), "03/05");
  EXPECT_TRUE(On(StageButton(2) + "/Locked"));
  EXPECT_TRUE(On(StageButton(3) + "/Unlocked"));

  OpenStages();
  EXPECT_TRUE(Shown(StageButton(1) + "/Completed"));
  EXPECT_EQ(Get(StageButton(1) + " Button interactable"), "false");
  // A finished stage takes no tap at all, unlike a locked one, which accepts the tap and answers
  // with a hint.
  EXPECT_EQ(Press(StageButton(1)), "error not-hit");
  EXPECT_EQ(Get(StageButton(3) + " Button interactable"), "true");

  EXPECT_EQ(Get(LevelButton(1, 1) + " Button interactable"), "false");
  EXPECT_EQ(Get(Child(LevelButton(1, 1), "Stars") + " Image sprite"), "menu/star_filled");
  EXPECT_TRUE(On(Child(LevelButton(1, 1), "BestCoins")));
  EXPECT_EQ(Text(Child(LevelButton(1, 1), "BestCoins/Text")), "512");
  EXPECT_FALSE(On(Child(LevelButton(1, 2), "BestCoins")));
  EXPECT_EQ(Get(LevelButton(1, 2) + " Button interactable"), "true");
  EXPECT_FALSE(On(Child(LevelButton(1, 2), "Locked")));
}

TEST_F(MenuTest, TheStoryBoardShowsUntilItsNextControlAndAgainAfterBack) {
  Start();
  OpenStages();
  ASSERT_EQ(Press(StageButton(1)), "ok");
  EXPECT_FALSE(Shown(kStages));
  EXPECT_TRUE(Shown(kStory + "/1"));
  EXPECT_EQ(Text(kStory + "/1/Heading"), "Stage 1: Twilight Woods");

  ASSERT_EQ(Press(kStory + "/Back"), "ok");
  EXPECT_TRUE(Shown(kStages));
  EXPECT_FALSE(Shown(kStory));
  // Seeing the board is not enough to mark it as shown: leaving by Back keeps "No", so the next
  // tap on the stage brings it up again.
  EXPECT_EQ(Pref("Stage1ArtBoardShown"), "No");
  ASSERT_EQ(Press(StageButton(1)), "ok");
  EXPECT_TRUE(Shown(kStory + "/1"));

  ASSERT_EQ(Press(kStory + "/NextBtn"), "ok");
  EXPECT_FALSE(Shown(kStory));
  EXPECT_TRUE(Shown(Child(LevelButton(1, 1), "Text")));
  // Only now is the board stored as shown, which is why the last tap on stage 1 below goes
  // straight to its levels.
  EXPECT_EQ(Pref("Stage1ArtBoardShown"), "Yes");

  ASSERT_EQ(Press(kLevels + "/Back"), "ok");
  EXPECT_TRUE(Shown(kStages));
  EXPECT_FALSE(Shown("\"" + kLevels + "/StageLevels (1)\""));
  ASSERT_EQ(Press(StageButton(1)), "ok");
  EXPECT_FALSE(Shown(kStory));
  EXPECT_TRUE(Shown("\"" + kLevels + "/StageLevels (1)\""));
}

TEST_F(MenuTest, ALockedStageOrLevelIsRefusedWithoutLoading) {
  Start();
  // With the board still due, the tap on stage 1 further down would open the story and not the
  // levels.
  SetPref("Stage1ArtBoardShown", "string Yes");
  // Neither a default nor the level tapped below, so a refused tap that still chose its level
  // would show in the last check.
  ASSERT_EQ(Send("static GameManager CurrentStageLevel = 7"), "ok");
  OpenStages();
  const std::string status = "text " + kHolder + "/LockedHint/Text";
  // It says no where it was tapped: a shake, then back in place, and what opens it.
  auto refused = [&](const std::string& button, const std::string& reason) {
    const std::string at = "get " + button + " RectTransform anchoredPosition";
    // The resting place is read before the tap, as the later reads are compared with it as text.
    const std::string rest = Send(at);
    // A failed ASSERT in here leaves only the lambda; the test itself goes on.
    ASSERT_EQ(Press(button), "ok");  // locked, but tappable as the scene leaves it
    // Press has already run 0.05 seconds, so the place is read about 0.1 seconds after the tap, in
    // the middle of the shake.
    Step(0.05);
    EXPECT_NE(Send(at), rest) << button;
    EXPECT_EQ(Send(status), "ok " + reason);
    Step(0.5);
    EXPECT_EQ(Send(at), rest) << button;
  };
  refused(StageButton(2), "Finish Stage 1 to unlock Stage 2");
  EXPECT_TRUE(Shown(kStages));
  EXPECT_FALSE(Shown(kStory));
  EXPECT_EQ(Send("static GameManager CurrentStage"), "ok 1");

  ASSERT_EQ(Press(StageButton(1)), "ok");
  EXPECT_FALSE(Shown(kHolder + "/LockedHint")) << "the hint stays with the view it was about";
  refused(LevelButton(1, 2), "Win Level 1 to unlock Level 2");
  Step(2);
  EXPECT_FALSE(Shown(kHolder + "/LockedHint")) << "the line goes after a moment";
  EXPECT_FALSE(Shown(kLoading));
  EXPECT_EQ(Send("scene"), "ok MainZone");
  EXPECT_EQ(Send("static GameManager CurrentStageLevel"), "ok 7");
}

TEST_F(MenuTest, ALevelLoadsInRealTimeBehindTheLoadingTextsEvenWhileTimeStandsStill) {
  Start();
  // Stage 2, because stage 1 is the first-run value of CurrentStage and would pass even if the tap
  // chose nothing.
  SetPref("Stage2IsUnlocked", "string Yes");
  SetPref("Stage2ArtBoardShown", "string Yes");
  Reload();
  OpenStages();
  ASSERT_EQ(Press(StageButton(2)), "ok");
  ASSERT_EQ(Send("timescale 0"), "ok");
  // Sent without Press, whose extra 0.05 seconds would shift the times below. Counted from here,
  // the text is read at 0.3, 0.8 and 1.3 seconds, the menu is still up at 1.4 and the level is
  // there at 1.65, with the time scale at 0 throughout.
  ASSERT_EQ(Send("press " + LevelButton(2, 1)), "ok");
  Step(0.3);  // the tap lands with the next frame
  EXPECT_TRUE(Shown(kLoading));
  EXPECT_EQ(Text(kLoading + "/LoadingText"), "Loading");
  EXPECT_EQ(Send("static GameManager CurrentStage"), "ok 2");
  EXPECT_EQ(Send("static GameManager CurrentStageLevel"), "ok 1");
  Step(0.5);
  EXPECT_EQ(Text(kLoading + "/LoadingText"), "Loading .");
  EXPECT_LT(std::stof(Get("SoundManager/Music AudioSource volume")), 0.6f);  // the menu's loop fades out
  Step(0.5);
  EXPECT_EQ(Text(kLoading + "/LoadingText"), "Loading . .");
  Step(0.1);
  EXPECT_EQ(Send("scene"), "ok MainZone");
  Step(0.25);
  EXPECT_EQ(Send("scene"), "ok PlayZone");
  EXPECT_EQ(Get("@PlayUIManager PlayUIManager CurrentStageText.text"), "Stage: 2");
  Step(0.1);
  EXPECT_EQ(Get("SoundManager/Music AudioSource clip"), "Stage2Music");  // the castle's own loop
  EXPECT_EQ(Get("SoundManager/Music AudioSource volume"), "1");
  EXPECT_EQ(Get("SoundManager/Music AudioSource isPlaying"), "true");
}

TEST_F(MenuTest, HomeFromAWonLevelOpensTheUpgradePanelAndTheNextVisitTheCover) {
  Start();
  // Stands in for a level really won, as the menu goes by this flag when it opens.
  ASSERT_EQ(Send("static GameManager CameFromPlayZone = true"), "ok");
  Reload();
  EXPECT_TRUE(Shown(kUpgrade));
  EXPECT_TRUE(Shown(kUpgrade + "/Frame/UpgradesBtnsHolderObj"));
  EXPECT_FALSE(Shown(kCover));
  EXPECT_FALSE(Shown(kHolder));
  // The visit uses the flag up; were it left true, the Reload at the end would open the upgrade
  // panel again and not the cover.
  EXPECT_EQ(Send("static GameManager CameFromPlayZone"), "ok false");

  // From a wardrobe category back goes to the panel's top level, then out.
  const std::string wardrobe = kUpgrade + "/Frame/FeaturesUpgradeHolderObj";
  // The switches are set by hand to the state of an open category: the top level's two holders
  // off, the wardrobe and one of its categories on.
  for (const char* part : {"/Frame/UpgradesBtnsHolderObj", "/Frame/UpgradesInfoHolderObj"})
    ASSERT_EQ(Send("set " + kUpgrade + part + " RectTransform active false"), "ok");
  ASSERT_EQ(Send("set " + wardrobe + " RectTransform active true"), "ok");
  ASSERT_EQ(Send("set " + wardrobe + "/ShoesUpgradeHolder RectTransform active true"), "ok");
  ASSERT_EQ(Press(kUpgrade + "/Back"), "ok");
  EXPECT_FALSE(Shown(wardrobe));
  // On and not Shown: with the wardrobe closed Shown would be false anyway, while this proves that
  // the category was switched off too and will not reappear with it.
  EXPECT_FALSE(On(wardrobe + "/ShoesUpgradeHolder"));
  EXPECT_TRUE(Shown(kUpgrade + "/Frame/UpgradesBtnsHolderObj"));
  ASSERT_EQ(Press(kUpgrade + "/Back"), "ok");
  EXPECT_FALSE(Shown(kUpgrade));
  EXPECT_TRUE(Shown(kMain));

  Reload();
  EXPECT_TRUE(Shown(kCover));
  EXPECT_FALSE(Shown(kUpgrade));
}

// Escape (also gamepad B and the platform back) does what each view's back control does.
TEST_F(MenuTest, EscapeLeavesEveryViewAndAsksBeforeQuitting) {
  Start();
  // The board has to be due for the story case. The levels case after it passes through NextBtn,
  // which stores the board as shown, so those two cases cannot change places.
  SetPref("Stage1ArtBoardShown", "string No");
  OpenMainPanel();
  auto escape = [&] {
    // Down and up each get frames of their own, so the next call counts as a new press and not as
    // a key still held.
    ASSERT_EQ(Send("key down escape"), "ok");
    Step(0.05);
    ASSERT_EQ(Send("key up escape"), "ok");
    Step(0.05);
  };
  struct Case {
    std::vector<std::string> taps;  // from the main panel
    std::string view, backTo;
  } cases[] = {
      {{kMain + "/SettingsBtn"}, kSettings, kMain},
      {{kMain + "/PlayBtn"}, kStages, kMain},
      {{kMain + "/PlayBtn", StageButton(1)}, kStory, kStages},
      {{kMain + "/PlayBtn", StageButton(1), kStory + "/NextBtn"}, kLevels, kStages},
      {{kMain + "/UpgradeBtn"}, kUpgrade, kMain},
      {{kMain + "/DailyRewardBtn"}, kDaily, kMain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    for (const std::string& tap : c.taps) ASSERT_EQ(Press(tap), "ok") << tap;
    ASSERT_TRUE(Shown(c.view));
    escape();
    EXPECT_FALSE(Shown(c.view));
    EXPECT_TRUE(Shown(c.backTo));
    // Views that go back to the stages need a second Escape, because the next case's taps start
    // from the main panel.
    if (c.backTo != kMain) escape();
    ASSERT_TRUE(Shown(kMain));
  }

  escape();
  EXPECT_TRUE(Shown(kCanvas + "/QuitConfirmPanel"));
  // On the question itself Escape means no: it closes the panel and the program runs on.
  escape();
  EXPECT_FALSE(Shown(kCanvas + "/QuitConfirmPanel"));
  ASSERT_EQ(Press(kMain + "/QuitBtn"), "ok");
  // Not through Press, whose step asserts an "ok" that a closing program may no longer give; for
  // the same reason the answer to the next step is ignored.
  ASSERT_EQ(Send("press " + kCanvas + "/QuitConfirmPanel/Box/Yes"), "ok");
  Send("step 0.1");
  EXPECT_EQ(game_->Wait(), 0);
}

TEST_F(MenuTest, TheVolumeSlidersActAtOnceAndAreKept) {
  Start();
  OpenMainPanel();
  ASSERT_EQ(Press(kMain + "/SettingsBtn"), "ok");
  // The two sliders get different values, so a mix-up between music and effects would show. No
  // step follows before the checks: the sources and the store must have changed by the time the
  // command is answered.
  ASSERT_EQ(Send("set " + kSettings + "/Frame/MusicSlider Slider value 0.25"), "ok");
  ASSERT_EQ(Send("set " + kSettings + "/Frame/SfxSlider Slider value 0.5"), "ok");
  EXPECT_EQ(Get("SoundManager/Music AudioSource volume"), "0.25");
  EXPECT_EQ(Get("SoundManager/Sfx AudioSource volume"), "0.5");
  EXPECT_EQ(Pref("MusicVolume"), "0.25");
  EXPECT_EQ(Pref("SfxVolume"), "0.5");
  Reload();
  EXPECT_EQ(Get(kSettings + "/Frame/MusicSlider Slider value"), "0.25");
  EXPECT_EQ(Get(kSettings + "/Frame/SfxSlider Slider value"), "0.5");
}

TEST_F(MenuTest, TheTenthTapOnTheSettingsTitleSetsTestCoinsOncePerVisit) {
  Start();
  OpenMainPanel();
  ASSERT_EQ(Press(kMain + "/SettingsBtn"), "ok");
  const std::string title = kSettings + "/Frame/Title";
  // Nine taps must leave the first-run 100 alone. The tenth sets the balance and does not add to
  // it, or it would read 500100.
  for (int tap = 1; tap <= 9; ++tap) ASSERT_EQ(Press(title), "ok");
  EXPECT_EQ(Pref("TotalCoins"), "100");
  ASSERT_EQ(Press(title), "ok");
  EXPECT_EQ(Pref("TotalCoins"), "500000");
  EXPECT_EQ(Text(kHolder + "/CoinBar/Text"), "500000");
  // A balance of 7 makes a second grant visible; left at 500000, it would look the same whether or
  // not the eleventh tap paid.
  SetPref("TotalCoins", "int 7");
  ASSERT_EQ(Press(title), "ok");
  EXPECT_EQ(Pref("TotalCoins"), "7");
}

}  // namespace
}  // namespace e2e
