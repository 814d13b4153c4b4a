// The real program's comfort settings beside the volumes: the same controls
// on the menu's settings panel and in the pause panel's settings window,
// stored at once and shown as stored on both.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/MenuFixture.h"

namespace {

using e2e::kMain;
using e2e::kSettings;
using e2e::MenuFixture;

const std::string kMenuToggles = kSettings + "/Frame/SettingsToggles";
const std::string kPause = "PlayCanvas/PausePanel";
const std::string kPauseSettings = kPause + "/SettingsWindow";
const std::string kPauseToggles = kPauseSettings + "/SettingsToggles";

class SettingsTest : public MenuFixture {
 protected:
  bool Checked(const std::string& toggles, const std::string& button) { return On(toggles + "/" + button + "/Check"); }
  // The ASSERTs return from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well. The scene is loaded in the running program, without a restart, and the last two
  // checks make sure that the settings window has replaced the pause window and not just covered
  // it.
  void OpenPauseSettings() {
    ASSERT_EQ(Send("load PlayZone"), "ok");
    Step(1);
    ASSERT_EQ(Press("PlayCanvas/PlayPanel/PauseButton"), "ok");
    ASSERT_EQ(Press(kPause + "/Window/SettingsButton"), "ok");
    ASSERT_TRUE(Shown(kPauseSettings));
    ASSERT_FALSE(Shown(kPause + "/Window"));
  }
};

TEST_F(SettingsTest, TogglesAreStoredAtOnceAndShownAsStoredInTheMenuAndThePause) {
  Start();
  EXPECT_EQ(Pref("ReducedMotion"), "No");
  EXPECT_EQ(Pref("ShotOutlines"), "No");
  OpenMainPanel();
  ASSERT_EQ(Press(kMain + "/SettingsBtn"), "ok");
  EXPECT_FALSE(Checked(kMenuToggles, "ReducedMotionButton"));
  ASSERT_EQ(Press(kMenuToggles + "/ReducedMotionButton"), "ok");
  EXPECT_EQ(Pref("ReducedMotion"), "Yes");
  // The check mark is read apart from the stored value, and the other toggle must not have moved
  // with it.
  EXPECT_TRUE(Checked(kMenuToggles, "ReducedMotionButton"));
  EXPECT_FALSE(Checked(kMenuToggles, "ShotOutlinesButton"));

  ASSERT_NO_FATAL_FAILURE(OpenPauseSettings());
  // Set on the menu's panel, seen here on another scene's copy of the control.
  EXPECT_TRUE(Checked(kPauseToggles, "ReducedMotionButton"));
  ASSERT_EQ(Press(kPauseToggles + "/ShotOutlinesButton"), "ok");
  EXPECT_EQ(Pref("ShotOutlines"), "Yes");
  // The second press of this toggle takes it back, No to Yes to No, while the outlines stay on.
  // The two end up different, so the checks after Reload would notice swapped or default values.
  ASSERT_EQ(Press(kPauseToggles + "/ReducedMotionButton"), "ok");
  EXPECT_EQ(Pref("ReducedMotion"), "No");
  // The volumes are here too, and act as the menu's do.
  ASSERT_EQ(Send("set " + kPauseSettings + "/MusicSlider Slider value 0.25"), "ok");
  EXPECT_EQ(Get("SoundManager/Music AudioSource volume"), "0.25");
  EXPECT_EQ(Pref("MusicVolume"), "0.25");

  // Back (or Escape) returns to the pause window; play is still paused.
  ASSERT_EQ(Send("key down escape"), "ok");
  Step(0.05);
  ASSERT_EQ(Send("key up escape"), "ok");
  Step(0.05);
  EXPECT_TRUE(Shown(kPause + "/Window"));
  EXPECT_FALSE(Shown(kPauseSettings));
  EXPECT_EQ(Send("timescale"), "ok 0");
  // Opening the window a second time must show the stored volume again, and the button must lead
  // back just as Escape did.
  ASSERT_EQ(Press(kPause + "/Window/SettingsButton"), "ok");
  EXPECT_EQ(Get(kPauseSettings + "/MusicSlider Slider value"), "0.25");
  ASSERT_EQ(Press(kPauseSettings + "/BackButton"), "ok");
  EXPECT_TRUE(Shown(kPause + "/Window"));

  Reload();
  OpenMainPanel();
  ASSERT_EQ(Press(kMain + "/SettingsBtn"), "ok");
  EXPECT_FALSE(Checked(kMenuToggles, "ReducedMotionButton"));
  EXPECT_TRUE(Checked(kMenuToggles, "ShotOutlinesButton"));
}

TEST_F(SettingsTest, ShowHintsAgainWaitsUntilTheyAreDoneThenBringsThemBackAtOnce) {
  Start();
  OpenMainPanel();
  ASSERT_EQ(Press(kMain + "/SettingsBtn"), "ok");
  EXPECT_EQ(Get(kMenuToggles + "/ShowHintsButton Button interactable"), "false") << "the hints are still to come";

  // Written straight to the store, as if the hints had been played through; the pause panel opened
  // next has to pick it up.
  SetPref("HintsShown", "string Yes");
  ASSERT_NO_FATAL_FAILURE(OpenPauseSettings());
  EXPECT_FALSE(Shown("PlayCanvas/Hints"));
  ASSERT_EQ(Press(kPauseToggles + "/ShowHintsButton"), "ok");
  EXPECT_EQ(Pref("HintsShown"), "No");
  // Asking for the hints uses the button up: they are to come again, the same state as at the
  // start of this test.
  EXPECT_EQ(Get(kPauseToggles + "/ShowHintsButton Button interactable"), "false");
  ASSERT_EQ(Press(kPauseSettings + "/BackButton"), "ok");
  ASSERT_EQ(Press(kPause + "/Window/ResumeButton"), "ok");
  // Time stands still in the pause, so the hints are looked for only after resuming and letting
  // half a second pass.
  Step(0.5);
  EXPECT_TRUE(Shown("PlayCanvas/Hints"));
  EXPECT_EQ(Text("PlayCanvas/Hints"), "Hold to fire");
}

}  // namespace
