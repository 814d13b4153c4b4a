/*
 * Brings the menu into line with stored progress at start-up, passes volume changes, rating and
 * quitting on to their services, and registers the class's fields and methods with the engine.
 * Start clears any pause, restores the stages, levels and shops, and then sets the balance,
 * sliders and earn-coins buttons. The upgrade panel is opened after all that, so a player coming
 * back from the play scene finds it already showing its stored state.
 */
#include "game/menu/MainUIManager.h"

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/storage/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RateUsAndMoreGames.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredKeys.h"

namespace game {

void MainUIManager::Start() {
  // A pause left behind by the play scene no longer holds in the menu.
  engine::Time::SetTimeScale(1);
  // OnUpgradeClick opens on the tab shown last, so this call makes the wand tab the first one the
  // player sees.
  OnOffWandBroomFeature(true, false, false);
  RestoreStageButtons();
  RestoreLevelButtons();
  RestoreWardrobe();
  RestoreUpgrades();
  RestoreBrooms();
  RestoreFires();
  UpdateTotalCoins();
  // A web page has no quit: its tab is closed instead.
  if (QuitBtn && !engine::Application::CanQuit()) QuitBtn->SetActive(false);
  // The sliders only show the stored volumes here; the sound manager set them already.
  if (MusicSlider) MusicSlider->SetValueWithoutNotify(engine::Prefs::GetFloat(keys::kMusicVolume));
  // A notified change that reached SetSfxVol would play a click as the menu opens.
  if (SfxSlider) SfxSlider->SetValueWithoutNotify(engine::Prefs::GetFloat(keys::kSfxVolume));
  // The flag is static, so its value outlasts this menu; while it is set, the menu starts with
  // these buttons hidden.
  ShowEarnCoinsButtons(!GameManager::IsMainRewardedAdShown);
  if (GameManager::CameFromPlayZone) {
    // Cleared at once, so the next menu start keeps its cover unless the flag is set again.
    GameManager::CameFromPlayZone = false;
    // This path goes round the tap that otherwise leaves the cover, so the cover is hidden here.
    if (TapToPlayObj) TapToPlayObj->SetActive(false);
    OnUpgradeClick();
  }
  AdsManager::Instance()->ShowSmartBannerAtBottom();
}

void MainUIManager::SetMusicVol(float val) { SoundManager::Instance()->MusicVolume(val); }

void MainUIManager::SetSfxVol(float val) {
  SoundManager::Instance()->SfxVolume(val);
  // A click at the new level, so the player hears what the slider means.
  SoundManager::Instance()->PlaySfx("ClickSfx");
}

void MainUIManager::RateUs() { RateUsAndMoreGames::Instance()->OpenRateUs(); }

void MainUIManager::QuitApplication() { engine::Application::Quit(); }

MOONBROOM_DESCRIBE(MainUIManager, engine::Behaviour) {
  MOONBROOM_FIELD(TapToPlayObj);
  MOONBROOM_FIELD(MainMenuHolder);
  MOONBROOM_FIELD(MainPanel);
  MOONBROOM_FIELD(SettingsPanel);
  MOONBROOM_FIELD(StagesPanel);
  MOONBROOM_FIELD(StoryLinePanel);
  MOONBROOM_FIELD(StagesLevelsPanel);
  MOONBROOM_FIELD(UpgradePanel);
  MOONBROOM_FIELD(UpgradesBtnsHolderObj);
  MOONBROOM_FIELD(UpgradesInfoHolderObj);
  MOONBROOM_FIELD(FeaturesUpgradeHolderObj);
  MOONBROOM_FIELD(HatsUpgradeHolderObj);
  MOONBROOM_FIELD(ClothesUpgradeHolderObj);
  MOONBROOM_FIELD(StockingsUpgradeHolder);
  MOONBROOM_FIELD(ShoesUpgradeHolder);
  MOONBROOM_FIELD(QuitConfirmPanel);
  MOONBROOM_FIELD(QuitBtn);
  MOONBROOM_FIELD(DailyReward);
  MOONBROOM_FIELD(MusicSlider);
  MOONBROOM_FIELD(SfxSlider);
  MOONBROOM_FIELD(CurrentStage);

  MOONBROOM_FIELD(StagesBtn);
  MOONBROOM_FIELD(TotalStagesUnlockedText);
  MOONBROOM_FIELD(Stage1Levels);
  MOONBROOM_FIELD(Stage2Levels);
  MOONBROOM_FIELD(Stage3Levels);
  MOONBROOM_FIELD(Stage4Levels);
  MOONBROOM_FIELD(Stage5Levels);
  // In the class these three are plain strings; they are registered as pictures and not as
  // ordinary fields, which tells the engine what they name.
  type.asset("FilledStar", &MainUIManager::FilledStar, "picture");
  type.asset("NotFilledStar", &MainUIManager::NotFilledStar, "picture");
  type.asset("LockedLevelSprite", &MainUIManager::LockedLevelSprite, "picture");
  MOONBROOM_FIELD(LoadingPanel);
  MOONBROOM_FIELD(LoadingText);
  MOONBROOM_FIELD(LockedHint);

  MOONBROOM_FIELD(TotalCoinsText);
  MOONBROOM_FIELD(AllEarnCoinsByVideoBtns);
  MOONBROOM_FIELD(CoinsCollectedStatusPanel);
  MOONBROOM_FIELD(CoinsCollectedStatusText);
  MOONBROOM_FIELD(RewardedVideoCoins);
  // The count is private, so it goes out through its getter and is registered for reading only.
  type.readOnly<int>("fakecoinscount", &MainUIManager::fakeCoinsCount);

  type.method("OnTapToPlayClick", &MainUIManager::OnTapToPlayClick);
  type.method("OnMainPlayClick", &MainUIManager::OnMainPlayClick);
  type.method("OnSettingsClick", &MainUIManager::OnSettingsClick);
  type.method("OnStoryLineNextClick", &MainUIManager::OnStoryLineNextClick);
  type.method("BackFrom", &MainUIManager::BackFrom);
  type.method("SetMusicVol", &MainUIManager::SetMusicVol);
  type.method("SetSfxVol", &MainUIManager::SetSfxVol);
  type.method("RateUs", &MainUIManager::RateUs);
  type.method("QuitApplication", &MainUIManager::QuitApplication);
  type.method("AskToQuit", &MainUIManager::AskToQuit);
  type.method("CancelQuit", &MainUIManager::CancelQuit);

  type.method("OnStageSelected", &MainUIManager::OnStageSelected);
  type.method("OnStageLevelSelected", &MainUIManager::OnStageLevelSelected);
  // Methods that return an engine::Routine are registered with routine, the others with method.
  type.routine("LoadLevelCo", &MainUIManager::LoadLevelCo);

  type.method("UpdateTotalCoins", &MainUIManager::UpdateTotalCoins);
  type.method("EarnCoinsByWatchingVideo", &MainUIManager::EarnCoinsByWatchingVideo);
  type.method("EarnCoinsByVideoResultFunc", &MainUIManager::EarnCoinsByVideoResultFunc);
  type.routine("EarnCoinsByVideoResult", &MainUIManager::EarnCoinsByVideoResult);
  type.routine("ShowLockedHint", &MainUIManager::ShowLockedHint);
  type.method("FakeCoins", &MainUIManager::FakeCoins);

  // The tab holders, shop buttons and purchase methods are not listed above; they are left to this
  // function, which gets the same type to add to.
  MainUIManager::DescribeUpgradePanel(type);
}

}  // namespace game
