// The menu fits a phone held in landscape: in every view each control is
// thumb-sized, inside the screen, clear of the smart banner's strip and clear
// of every other control. The design space is the same at every window size
// (3:2), so one check covers 960 x 640 and 1920 x 1280 alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/AdSimulation.h"
#include "engine/ads/Ads.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Assets.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFrame.h"
#include "game/core/StoredKeys.h"
#include "game/menu/MainUIManager.h"
#include "tests/game/GameFixture.h"

namespace {

// Comes to 115.2 design units, asked of both width and height.
constexpr float kMinControl = 0.09f * 1280;  // 9 % of the view's height
// Design y grows downwards from 0 at the top, so a control's lower edge, y + h, may reach 1170 at
// most.
constexpr float kBannerTop = 1280 - 110;     // the smart banner's strip below this

// The path serves only to name the control in a failure message; the checks work on the rectangle,
// in design units.
struct Control {
  std::string path;
  engine::UiRect rect;
};

// Walks the tree depth first and appends to the list, so several roots can be gathered into one. A
// hidden object ends the walk for its whole subtree. The walk goes on below a control too, so a
// button nested in another is listed as well and would count as an overlap.
void Collect(const engine::GameObject& object, std::vector<Control>& out) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<engine::Button>() || object.GetComponent<engine::Slider>())
    if (auto frame = engine::UiFrame::Of(object)) out.push_back({object.path(), frame->designRect()});
  for (engine::Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

// Both axes must overlap, and the comparisons are strict, so controls that merely touch pass: one
// ending at x = 200 beside one starting at 200 gives 200 < 200, false.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class MenuLayoutTest : public gametest::GameFixture {
 protected:
  // The ad networks are installed before the menu scene loads, and the two frames after the
  // preferences are set let the menu run with them.
  MenuLayoutTest() {
    auto& ads = world.AddSubsystem<engine::AdSimulation>();
    engine::Ads::Install(ads.sharedNetworkA(), ads.sharedNetworkB());
    engine::SceneManager::LoadSceneNow(world, "MainZone");
    // Every stage open, and a reward due, so that every control shows.
    for (int s = 1; s <= 5; ++s) engine::Prefs::SetString(game::keys::StageUnlocked(s), "Yes");
    engine::Prefs::SetString("PlayDate", "2000/01/01 00:00:00");
    Frames(2);
    // May come back null; the test checks it, since a gtest ASSERT cannot be used in a
    // constructor.
    menu = world.FindObjectOfType<game::MainUIManager>();
  }
  // Runs before the base class destroys the world, so the networks are uninstalled while the
  // simulation that owns them still exists.
  ~MenuLayoutTest() override {
    engine::Ads::Uninstall();
    engine::Physics2D::ResetLayerCollisions();
  }

  // Controls of all the roots go into one list, so the coin bar and the video button are compared
  // with the panel's controls too. A failed ASSERT leaves only this function, and the test goes on
  // to its next view.
  void ExpectFits(const std::string& view, const std::vector<std::string>& roots) {
    SCOPED_TRACE(view);
    Frames(20);  // the view has settled into place
    std::vector<Control> controls;
    for (const std::string& root : roots) {
      engine::GameObject* object = world.FindPath(root);
      ASSERT_NE(object, nullptr) << root;
      Collect(*object, controls);
    }
    // Without this, a view that never opened would pass, as the loops below would have nothing to
    // check.
    ASSERT_FALSE(controls.empty());
    for (const Control& c : controls) {
      EXPECT_GE(c.rect.h, kMinControl) << c.path;
      EXPECT_GE(c.rect.w, kMinControl) << c.path;
      EXPECT_GE(c.rect.x, 0) << c.path;
      EXPECT_GE(c.rect.y, 0) << c.path;
      EXPECT_LE(c.rect.x + c.rect.w, 1920) << c.path;
      EXPECT_LE(c.rect.y + c.rect.h, kBannerTop) << c.path;
    }
    // Starting j at i + 1 takes each pair once and never sets a control against itself: three
    // controls give 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j)
        EXPECT_FALSE(Overlap(controls[i].rect, controls[j].rect)) << controls[i].path << " and " << controls[j].path;
  }

  game::MainUIManager* menu = nullptr;
  const std::string holder = "MenuCanvas/MainMenuHolder";
};

TEST_F(MenuLayoutTest, EveryViewKeepsItsControlsThumbSizedApartAndClearOfTheBanner) {
  ASSERT_NE(menu, nullptr);
  const std::string coins = holder + "/CoinBar", video = holder + "/EarnCoinsVideoBtn";
  menu->OnTapToPlayClick();
  ExpectFits("main panel", {holder + "/MainPanel", coins, video});
  menu->OnSettingsClick();
  ExpectFits("settings", {holder + "/SettingsPanel", coins, video});
  menu->BackFrom("SettingsPanel");
  menu->OnMainPlayClick();
  ExpectFits("stages", {holder + "/StagesPanel", coins, video});
  // Each round goes from the stage list to the story, then to the levels and back, so the next
  // stage is picked from the list again.
  for (int s = 1; s <= 5; ++s) {
    menu->OnStageSelected(s);
    ExpectFits("story of stage " + std::to_string(s), {holder + "/StoryLinePanel", coins, video});
    menu->OnStoryLineNextClick();
    ExpectFits("levels of stage " + std::to_string(s), {holder + "/StagesLevelsPanel", coins, video});
    menu->BackFrom("StagesLevels");
  }
  menu->BackFrom("Stages");
  menu->DailyReward->OnDailyCoinsReward();
  ExpectFits("daily reward", {holder + "/DailyRewardPanel", coins, video});
  menu->DailyReward->BackToMain();
  menu->AskToQuit();
  // The quit box lies outside the holder and is checked alone, so the controls behind it are not
  // compared with its buttons.
  ExpectFits("quit box", {"MenuCanvas/QuitConfirmPanel"});
}

}  // namespace
