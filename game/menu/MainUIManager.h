// The main menu of MainZone: one component that restores every panel, lock,
// price and selection from stored progress before its first frame, moves the
// player between the cover, the main panel, settings, stages, story boards,
// level lists and the upgrade panel, starts the chosen level behind the
// loading panel, and keeps the coin balance and the earn-coins video.
//
// Its code is split by concern: MainUIManager.cpp (start-up, settings, links),
// MainUIManagerNavigation.cpp (panels, back, quit), MainUIManagerStages.cpp
// (stages, levels, loading), MainUIManagerCoins.cpp (balance, video, test
// coins) and the upgrade panel's files named in its section below.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/DailyRewardHandler.h"
#include "game/menu/UpgradePanelParts.h"

namespace engine {
template <class C>
class Describe;
}

namespace game {

class MainUIManager : public engine::Behaviour {
  MOONBROOM_COMPONENT(MainUIManager)
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::Text>;
  using ButtonRef = engine::Ref<engine::Button>;
  using SliderRef = engine::Ref<engine::Slider>;

  // Views and the moves between them.
  ObjectRef TapToPlayObj;
  ObjectRef MainMenuHolder;
  ObjectRef MainPanel;
  ObjectRef SettingsPanel;
  ObjectRef StagesPanel;
  ObjectRef StoryLinePanel;     // one child per stage, named "1" to "5"
  ObjectRef StagesLevelsPanel;  // one child per stage, named "StageLevels (1)" to "StageLevels (5)"
  ObjectRef UpgradePanel;
  ObjectRef UpgradesBtnsHolderObj;
  ObjectRef UpgradesInfoHolderObj;
  ObjectRef FeaturesUpgradeHolderObj;
  ObjectRef HatsUpgradeHolderObj;
  ObjectRef ClothesUpgradeHolderObj;
  ObjectRef StockingsUpgradeHolder;
  ObjectRef ShoesUpgradeHolder;
  ObjectRef QuitConfirmPanel;                   // "quit the game?" asked when the player backs out of the main panel
  ObjectRef QuitBtn;                            // the main panel's quit control, hidden where the game cannot quit
  engine::Ref<DailyRewardHandler> DailyReward;  // its panel is one more view that Back leaves
  SliderRef MusicSlider;
  SliderRef SfxSlider;
  int CurrentStage = 1;

  // Stages and levels.
  std::vector<ButtonRef> StagesBtn;
  TextRef TotalStagesUnlockedText;
  std::vector<ButtonRef> Stage1Levels;
  std::vector<ButtonRef> Stage2Levels;
  std::vector<ButtonRef> Stage3Levels;
  std::vector<ButtonRef> Stage4Levels;
  std::vector<ButtonRef> Stage5Levels;
  std::string FilledStar;
  std::string NotFilledStar;
  std::string LockedLevelSprite;
  ObjectRef LoadingPanel;
  TextRef LoadingText;
  // What opens a locked stage or level, shown for a moment when one is tapped:
  // a box with its line in the child "Text".
  ObjectRef LockedHint;

  // Coin balance and the earn-coins video.
  std::vector<TextRef> TotalCoinsText;
  std::vector<ObjectRef> AllEarnCoinsByVideoBtns;
  ObjectRef CoinsCollectedStatusPanel;
  TextRef CoinsCollectedStatusText;
  int RewardedVideoCoins = 50;

  // Start-up, before the first frame.
  void Start() override;
  // Escape, gamepad B and the platform back do what the open view's back control does.
  void Update() override;

  // Navigation.
  void OnTapToPlayClick();
  void OnMainPlayClick();
  void OnSettingsClick();
  void OnStoryLineNextClick();
  void BackFrom(const std::string& From);
  void SetMusicVol(float val);
  void SetSfxVol(float val);
  void RateUs();
  void QuitApplication();
  void AskToQuit();
  void CancelQuit();

  // Stages and levels.
  void OnStageSelected(int stagenumber);
  void OnStageLevelSelected(int levelnumber);
  engine::Routine LoadLevelCo();

  // Coin balance and the earn-coins video.
  void UpdateTotalCoins();
  void EarnCoinsByWatchingVideo();
  void EarnCoinsByVideoResultFunc(const std::string& result);
  engine::Routine EarnCoinsByVideoResult(std::string result);
  engine::Routine ShowLockedHint(std::string reason);
  void FakeCoins();

  int fakeCoinsCount() const { return fakecoinscount; }

  // ---- upgrade panel (MainUIManagerUpgrades.cpp, MainUIManagerWardrobe.cpp, MainUIManagerBrooms.cpp) ----
  // Tabs of the upgrade panel: Magic Wand, Magic Broom and Feature.
  ObjectRef MagicWandHolder;
  ObjectRef MagicBroomHolder;
  ObjectRef FeatureHolder;
  ButtonRef MagicWandBtnObj;
  ButtonRef MagicBroomBtnObj;
  ButtonRef FeaturesBtnObj;
  ObjectRef MagicWandUpgraded;
  ObjectRef MagicBroomUpgraded;
  ObjectRef CharacterUpgraded;

  // The shops' buttons, preview parts and gauge (see UpgradePanelParts.h):
  // WitchHatBtns ... WitchShoeBtns, WitchHats ... WitchShoes, the broom and
  // fire offer buttons, the broom preview parts, ComboUpgradeBtn,
  // WitchSpeedUpgradeBtn and WitchSpeedSlider.
  MOONBROOM_UPGRADE_PANEL_PARTS(MOONBROOM_DECLARE_UPGRADE_PART)
  std::string UnlockedSprite;  // the picture of an owned broom or fire offer

  // The item selected in each wardrobe category, 1 to 8.
  int CurrentHatShowing = 1;
  int CurrentClothesShowing = 1;
  int CurrentStockingShowing = 1;
  int CurrentShoeShowing = 1;
  int CurrentWitchSpeedUpgrade = 1;  // the speed level, 2 to 6 once restored

  // Opens the upgrade panel's top level, on the tab shown last.
  void OnUpgradeClick();
  // Shows one tab: its holder and indicator on, its tab button untappable.
  void OnOffWandBroomFeature(bool IsWand, bool IsBroom, bool IsFeature);
  void OnMagicWandClick();
  void OnMagicBroomClick();
  void OnFeatureClick();

  // Wardrobe: open a category's view; buy or select item 1 to 8; show the selected item.
  void OnMagicHatClick();
  void OnClothesClick();
  void OnStockingsClick();
  void OnShoesClick();
  void SelectOrPurchaseHats(int hatnumber);
  void SelectOrPurchaseClothes(int Clothesnumber);
  void SelectOrPurchaseStocking(int Stockingnumber);
  void SelectOrPurchaseShoe(int Shoenumber);
  void SlectHatInternal();
  void SlectClothesInternal();
  void SlectStockingInternal();
  void SlectShoeInternal();

  // Brooms and witch fire: buy or select by name; mark an offer owned or selected.
  void BuyOrSelectBroom(const std::string& broomname);
  void BuyOrSelectWitchFire(const std::string& WitchFirename);
  void BroomBtnHandle(engine::Button* btn, bool istrue, const std::string& msg);
  void WitchFireBtnHandle(engine::Button* btn, bool istrue, const std::string& msg);
  void BroomOnOff(bool isbrown, bool issilver, bool isgolden);

  // Upgrades: the combo, and the next witch-speed step.
  void UpgradeCombo();
  void UpgradeWitchSpeed();

  // Start-up restores, in the order the menu calls them.
  void RestoreWardrobe();  // hats, clothes, stockings, shoes
  void RestoreUpgrades();  // the combo button, then the witch-speed gauge
  void RestoreBrooms();    // the three broom buttons and the shown broom
  void RestoreFires();     // the three witch-fire buttons and the selected fire

  static void DescribeUpgradePanel(engine::Describe<MainUIManager>& type);

  struct WardrobeCategory;
  struct OfferShop;

 private:
  void TakeUpgradePanelParts();
  void OpenWardrobeView(const WardrobeCategory& category);
  void RestoreWardrobeCategory(const WardrobeCategory& category);
  void SelectShowingItem(const WardrobeCategory& category);
  void SwitchWardrobeItem(const WardrobeCategory& category, int item);
  void ChooseWardrobeItem(const WardrobeCategory& category, int item);
  engine::Button* OfferButton(const OfferShop& shop, int number) const;
  void ShowOfferOnPreview(const OfferShop& shop, int number);
  void RestoreOfferShop(const OfferShop& shop);
  void ChooseOffer(const OfferShop& shop, const std::string& name);
  void ShowSpeedLevel(int level);

 public:
  // ---- end upgrade panel ----

 private:
  // Navigation helpers (MainUIManagerNavigation.cpp).
  void ShowView(const ObjectRef& view);
  void HideView(const ObjectRef& view);
  engine::GameObject* StoryBoard(int stage) const;
  engine::GameObject* LevelList(int stage) const;
  void BackFromUpgradePanel();
  // What Back/Escape means in the view that is open now; false: nothing to leave.
  bool BackFromOpenView();

  // Stages and levels (MainUIManagerStages.cpp).
  void RestoreStageButtons();
  void RestoreLevelButtons();
  const std::vector<ButtonRef>& LevelButtons(int stage) const;
  void ShowStageLevels(int stage);
  void RefuseLocked(engine::Button* button, const std::string& reason);
  void FadeOutMusic();

  // Coins (MainUIManagerCoins.cpp).
  void ShowEarnCoinsButtons(bool shown);

  int fakecoinscount = 0;
};

}  // namespace game
