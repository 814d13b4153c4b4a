// The upgrade panel: opening it, its three tabs, and the start-up restores of
// its shops.
#include "engine/core/Describe.h"
#include "game/core/SoundManager.h"
#include "game/menu/MainUIManager.h"

namespace game {
namespace {

void Show(const MainUIManager::ObjectRef& o, bool shown) {
  if (o) o->SetActive(shown);
}

void Tappable(const MainUIManager::ButtonRef& b, bool tappable) {
  if (b) b->setInteractable(tappable);
}

void Click() { SoundManager::Instance()->PlaySfx("ClickSfx"); }

}  // namespace

void MainUIManager::OnUpgradeClick() {
  Show(UpgradePanel, true);
  Show(UpgradesBtnsHolderObj, true);
  Show(UpgradesInfoHolderObj, true);
  Show(MainPanel, false);
  Click();
}

void MainUIManager::OnOffWandBroomFeature(bool IsWand, bool IsBroom, bool IsFeature) {
  Show(MagicWandHolder, IsWand);
  Show(MagicBroomHolder, IsBroom);
  Show(FeatureHolder, IsFeature);
  Tappable(MagicWandBtnObj, !IsWand);
  Tappable(MagicBroomBtnObj, !IsBroom);
  Tappable(FeaturesBtnObj, !IsFeature);
  Show(MagicWandUpgraded, IsWand);
  Show(MagicBroomUpgraded, IsBroom);
  Show(CharacterUpgraded, IsFeature);
}

void MainUIManager::OnMagicWandClick() {
  OnOffWandBroomFeature(true, false, false);
  Click();
}

void MainUIManager::OnMagicBroomClick() {
  OnOffWandBroomFeature(false, true, false);
  Click();
}

void MainUIManager::OnFeatureClick() {
  OnOffWandBroomFeature(false, false, true);
  Click();
}

// The shops fill these in; until then the scene's own look stands.
void MainUIManager::RestoreWardrobe() {}
void MainUIManager::RestoreUpgrades() {}
void MainUIManager::RestoreBrooms() {}
void MainUIManager::RestoreFires() {}

void MainUIManager::DescribeUpgradePanel(engine::Describe<MainUIManager>& type) {
  MOONBROOM_FIELD(MagicWandHolder);
  MOONBROOM_FIELD(MagicBroomHolder);
  MOONBROOM_FIELD(FeatureHolder);
  MOONBROOM_FIELD(MagicWandBtnObj);
  MOONBROOM_FIELD(MagicBroomBtnObj);
  MOONBROOM_FIELD(FeaturesBtnObj);
  MOONBROOM_FIELD(MagicWandUpgraded);
  MOONBROOM_FIELD(MagicBroomUpgraded);
  MOONBROOM_FIELD(CharacterUpgraded);
  type.method("OnUpgradeClick", &MainUIManager::OnUpgradeClick);
  type.method("OnMagicWandClick", &MainUIManager::OnMagicWandClick);
  type.method("OnMagicBroomClick", &MainUIManager::OnMagicBroomClick);
  type.method("OnFeatureClick", &MainUIManager::OnFeatureClick);
}

}  // namespace game
