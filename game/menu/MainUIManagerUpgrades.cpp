// The upgrade panel: opening it, its three tabs, and the two upgrades sold in
// them: the combo (bought once) and the witch's speed (four steps on a gauge).
#include <string>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/SoundManager.h"
#include "game/core/StoredKeys.h"
#include "game/menu/MainUIManager.h"
#include "game/menu/ShopEffects.h"
#include "game/menu/UpgradePanelParts.h"

namespace game {
namespace {

using engine::Prefs;

// The level at which the speed is fully bought. The last purchase is made at level 5; from 6 on no
// price is looked up and the gauge stands full.
constexpr int kTopSpeedLevel = 6;

void Show(const MainUIManager::ObjectRef& o, bool shown) {
  if (o) o->SetActive(shown);
}

void Tappable(const MainUIManager::ButtonRef& b, bool tappable) {
  if (b) b->SetInteractable(tappable);
}

void Click() { SoundManager::Instance()->PlaySfx("ClickSfx"); }

// The price is filed under the level being left, not the one reached: going from 3 to 4 costs what
// is stored for 3.
std::string SpeedPriceKey(int level) { return keys::Numbered("WitchSpeed", level, "UpgradePrice"); }

// An upgrade bought to the end: not tappable, its label in the middle, no coin icon.
void MarkDone(engine::Button* button, const std::string& label) {
  if (!button) return;
  button->SetInteractable(false);
  engine::GameObject* text = shop::Child(&button->gameObject(), "UpgradeAmountText");
  if (auto* rect = text ? text->GetComponent<engine::RectTransform>() : nullptr) {
    // Only the horizontal position and size change; the label keeps its height on the button.
    rect->anchoredPosition.x = 0;
    rect->sizeDelta.x = shop::kDoneLabelInset;
  }
  if (auto* t = text ? text->GetComponent<engine::Text>() : nullptr) t->SetText(label);
  if (engine::GameObject* coin = shop::Child(&button->gameObject(), "CoinImage")) coin->SetActive(false);
}

// The gauge itself and the first slider nested in it, the next-step preview.
engine::Slider* NextStepGauge(engine::Slider* gauge) {
  if (!gauge) return nullptr;
  // The argument takes in inactive sliders too, so the preview is found even while it is hidden. A
  // gauge with nothing nested in it yields a single entry, and so no preview.
  std::vector<engine::Slider*> sliders = gauge->gameObject().GetComponentsInChildren<engine::Slider>(true);
  return sliders.size() > 1 ? sliders[1] : nullptr;
}

// The overloads let one macro below ask the same question of lists and of single references: an
// empty list counts as not named by the scene, like a null reference.
bool Unset(const std::vector<engine::Ref<engine::Button>>& v) { return v.empty(); }
bool Unset(const std::vector<engine::Ref<engine::GameObject>>& v) { return v.empty(); }
template <class T>
bool Unset(const engine::Ref<T>& r) {
  return !r;
}

}  // namespace

// The panel is its own template: whatever the scene did not name, the panel's
// parts component names. Each restore takes them first, so none depends on
// the order the menu runs them in (taking them twice changes nothing).
void MainUIManager::TakeUpgradePanelParts() {
  auto* parts = UpgradePanel ? UpgradePanel->GetComponent<UpgradePanelParts>() : nullptr;
  if (!parts) return;
// Expands to one statement for each entry of the parts list, so an entry needs a field of the same
// name here and in UpgradePanelParts. A field already set is kept, which is why a second call
// changes nothing.
#define MOONBROOM_TAKE_UPGRADE_PART(Type, Name) \
  if (Unset(Name)) Name = parts->Name;
  MOONBROOM_UPGRADE_PANEL_PARTS(MOONBROOM_TAKE_UPGRADE_PART)
#undef MOONBROOM_TAKE_UPGRADE_PART
  if (UnlockedSprite.empty()) UnlockedSprite = parts->UnlockedSprite;
}

// Opens the panel at its upper level, with the upgrade buttons shown. BackFromUpgradePanel looks
// for those buttons to tell this level from the wardrobe.
void MainUIManager::OnUpgradeClick() {
  Show(UpgradePanel, true);
  Show(UpgradesBtnsHolderObj, true);
  Show(UpgradesInfoHolderObj, true);
  Show(MainPanel, false);
  Click();
}

// Callers pass exactly one true. With IsBroom true, the broom's holder and its mark are shown, the
// other two are hidden, and the broom's button alone stops taking taps, since its tab is already
// open.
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

// Run before any speed purchase: UpgradeWitchSpeed reads its level from the member filled here,
// not from the store.
void MainUIManager::RestoreUpgrades() {
  TakeUpgradePanelParts();
  if (Prefs::GetString("IsComboUpgraded") == keys::kYes) MarkDone(ComboUpgradeBtn.get(), "Upgraded");
  else shop::ShowOfferPrice(ComboUpgradeBtn.get(), Prefs::GetInt("ComboUpgradePrice"));
  CurrentWitchSpeedUpgrade = Prefs::GetInt("CurrentWitchSpeedUpgrade");
  ShowSpeedLevel(CurrentWitchSpeedUpgrade);
}

// Checks the balance, stores the payment and the upgrade, and only then touches the screen, so a
// refusal leaves both store and button as they were.
void MainUIManager::UpgradeCombo() {
  // Read once and kept: after the payment the store holds the new balance, but the count at the
  // end still needs the old one.
  int balance = Prefs::GetInt(keys::kTotalCoins);
  int price = Prefs::GetInt("ComboUpgradePrice");
  engine::GameObject* button = ComboUpgradeBtn ? &ComboUpgradeBtn->gameObject() : nullptr;
  // Having exactly the price is enough: 500 coins buy at 500 and leave 0, while 499 are refused.
  if (balance < price) {
    shop::Refuse(shop::Child(button, "UpgradeAmountText"));
    return;
  }
  {
    // The braces set how long this object lives: the coins and the flag are both written while it
    // exists, and it is gone before the effects begin. A new write belonging to the purchase goes
    // inside.
    shop::Purchase purchase;
    Prefs::SetInt(keys::kTotalCoins, balance - price);
    Prefs::SetString("IsComboUpgraded", keys::kYes);
  }
  // Also makes the button untappable, as RestoreUpgrades will on the next visit, so the combo is
  // not offered again.
  MarkDone(ComboUpgradeBtn.get(), "Upgraded");
  UpdateTotalCoins();
  shop::CountCoins(TotalCoinsText, balance, balance - price);
  shop::Sparkle(button);
  shop::PlaySound("UpgradedSfx");
}

// The gauge shows the steps behind the current level and the nested preview one more: at level 3
// they stand at 2 and 3, and the button carries the price stored for 3. At the top level both are
// full and the price gives way to the label.
void MainUIManager::ShowSpeedLevel(int level) {
  engine::Slider* gauge = WitchSpeedSlider.get();
  engine::Slider* next = NextStepGauge(gauge);
  if (level >= kTopSpeedLevel) {
    // The gauge's own maximum serves both sliders, so the preview cannot stick out past a full
    // gauge.
    float full = gauge ? gauge->maxValue() : 0;
    if (gauge) gauge->SetValueWithoutNotify(full);
    if (next) next->SetValueWithoutNotify(full);
    MarkDone(WitchSpeedUpgradeBtn.get(), "UPGRADED");
    return;
  }
  // Set without notifying, so that drawing the stored level does not fire the slider's change
  // handlers.
  if (gauge) gauge->SetValueWithoutNotify(static_cast<float>(level - 1));
  if (next) next->SetValueWithoutNotify(static_cast<float>(level));
  shop::ShowOfferPrice(WitchSpeedUpgradeBtn.get(), Prefs::GetInt(SpeedPriceKey(level)));
}

void MainUIManager::UpgradeWitchSpeed() {
  int level = CurrentWitchSpeedUpgrade;
  // Fully upgraded, the button is not tappable; a call from elsewhere buys nothing more.
  if (level >= kTopSpeedLevel) return;
  int balance = Prefs::GetInt(keys::kTotalCoins);
  int price = Prefs::GetInt(SpeedPriceKey(level));
  engine::GameObject* button = WitchSpeedUpgradeBtn ? &WitchSpeedUpgradeBtn->gameObject() : nullptr;
  if (balance < price) {
    shop::Refuse(shop::Child(button, "UpgradeAmountText"));
    return;
  }
  {
    shop::Purchase purchase;
    Prefs::SetInt(keys::kTotalCoins, balance - price);
    // A separate stored number from the upgrade level. Each purchase raises both by one, so they
    // must be written together.
    Prefs::SetInt("CurrentWitchSpeed", Prefs::GetInt("CurrentWitchSpeed") + 1);
    // The member moves along with the store, so the next tap is priced for the next step without
    // another restore.
    CurrentWitchSpeedUpgrade = level + 1;
    Prefs::SetInt("CurrentWitchSpeedUpgrade", CurrentWitchSpeedUpgrade);
  }
  // Redraws from the new level: after buying at 5 it receives 6 and marks the upgrade as done.
  ShowSpeedLevel(CurrentWitchSpeedUpgrade);
  UpdateTotalCoins();
  shop::CountCoins(TotalCoinsText, balance, balance - price);
  shop::Sparkle(button);
  shop::PlaySound("UpgradedSfx");
}

// Registers the panel's fields and methods under text names. A method's name is written apart from
// its pointer, so renaming the function does not change the name it is registered under.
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

// Expands the same list as TakeUpgradePanelParts, so a part added there is both described and
// filled in without another line here.
#define MOONBROOM_DESCRIBE_UPGRADE_PART(Type, Name) MOONBROOM_FIELD(Name);
  MOONBROOM_UPGRADE_PANEL_PARTS(MOONBROOM_DESCRIBE_UPGRADE_PART)
#undef MOONBROOM_DESCRIBE_UPGRADE_PART
  type.asset("UnlockedSprite", &MainUIManager::UnlockedSprite, "picture");
  MOONBROOM_FIELD(CurrentHatShowing);
  MOONBROOM_FIELD(CurrentClothesShowing);
  MOONBROOM_FIELD(CurrentStockingShowing);
  MOONBROOM_FIELD(CurrentShoeShowing);
  MOONBROOM_FIELD(CurrentWitchSpeedUpgrade);

  type.method("OnMagicHatClick", &MainUIManager::OnMagicHatClick);
  type.method("OnClothesClick", &MainUIManager::OnClothesClick);
  type.method("OnStockingsClick", &MainUIManager::OnStockingsClick);
  type.method("OnShoesClick", &MainUIManager::OnShoesClick);
  type.method("SelectOrPurchaseHats", &MainUIManager::SelectOrPurchaseHats);
  type.method("SelectOrPurchaseClothes", &MainUIManager::SelectOrPurchaseClothes);
  type.method("SelectOrPurchaseStocking", &MainUIManager::SelectOrPurchaseStocking);
  type.method("SelectOrPurchaseShoe", &MainUIManager::SelectOrPurchaseShoe);
  // The spelling of these four names is part of the registration; whatever looks them up must use
  // it letter for letter.
  type.method("SlectHatInternal", &MainUIManager::SlectHatInternal);
  type.method("SlectClothesInternal", &MainUIManager::SlectClothesInternal);
  type.method("SlectStockingInternal", &MainUIManager::SlectStockingInternal);
  type.method("SlectShoeInternal", &MainUIManager::SlectShoeInternal);
  type.method("BuyOrSelectBroom", &MainUIManager::BuyOrSelectBroom);
  type.method("BuyOrSelectWitchFire", &MainUIManager::BuyOrSelectWitchFire);
  type.method("UpgradeCombo", &MainUIManager::UpgradeCombo);
  type.method("UpgradeWitchSpeed", &MainUIManager::UpgradeWitchSpeed);
}

}  // namespace game
