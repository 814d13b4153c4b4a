// The two small shops of the upgrade panel's first tabs: three brooms, shown
// on the preview witch, and three kinds of witch fire. Each is bought once
// and then chosen at will; the play scene flies and fires what is chosen.
#include <array>
#include <string>

#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/menu/MainUIManager.h"
#include "game/menu/ShopEffects.h"

namespace game {

// One of the two shops: its stored keys, its three offers in order, and
// whether choosing an offer shows it on the preview witch.
struct MainUIManager::OfferShop {
  const char* key;      // "Broom" in "Broom2IsUnlocked", "Broom2UpgradePrice"
  const char* current;  // "CurrentBroom"
  std::array<const char*, 3> names;
  std::array<ButtonRef MainUIManager::*, 3> buttons;
  bool preview;
};

namespace {

using engine::Prefs;
using Shop = MainUIManager::OfferShop;

constexpr Shop kBrooms{"Broom",
                       "CurrentBroom",
                       {"BrownBroom", "SilverBroom", "GoldBroom"},
                       {&MainUIManager::BrownBroomBtn, &MainUIManager::SilverBroomBtn, &MainUIManager::GoldBroomBtn},
                       true};
constexpr Shop kFires{
    "WitchFire",
    "CurrentWitchFire",
    {"SimpleFire", "LaserFire", "ThunderFire"},
    {&MainUIManager::WitchSimpleFireBtn, &MainUIManager::WitchLaserFireBtn, &MainUIManager::WitchThunderFireBtn},
    false};

std::string OwnedKey(const Shop& s, int k) { return keys::Numbered(s.key, k, "IsUnlocked"); }
std::string PriceKey(const Shop& s, int k) { return keys::Numbered(s.key, k, "UpgradePrice"); }
bool Owned(const Shop& s, int k) { return Prefs::GetString(OwnedKey(s, k)) == keys::kYes; }

// The offer's number 1 to 3, or 0 for a name the shop does not sell.
int NumberOf(const Shop& s, const std::string& name) {
  for (size_t i = 0; i < s.names.size(); ++i)
    if (name == s.names[i]) return static_cast<int>(i) + 1;
  return 0;
}

void Show(const MainUIManager::ObjectRef& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

// Owned ("Select", tappable) or selected ("Selected", not tappable): the price
// label moves to the middle and says so, and the coin icon goes.
void MainUIManager::BroomBtnHandle(engine::Button* btn, bool istrue, const std::string& msg) {
  if (!btn) return;
  btn->SetInteractable(istrue);
  if (auto* picture = btn->GetComponent<engine::Image>(); picture && !UnlockedSprite.empty())
    picture->sprite = UnlockedSprite;
  engine::GameObject* label = shop::Child(&btn->gameObject(), "UpgradeAmountText");
  if (auto* rect = label ? label->GetComponent<engine::RectTransform>() : nullptr) {
    rect->anchoredPosition.x = 0;
    rect->sizeDelta.x = shop::kDoneLabelInset;
  }
  if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr) text->SetText(msg);
  if (engine::GameObject* coin = shop::Child(&btn->gameObject(), "CoinImage")) coin->SetActive(false);
}

void MainUIManager::WitchFireBtnHandle(engine::Button* btn, bool istrue, const std::string& msg) {
  BroomBtnHandle(btn, istrue, msg);
}

void MainUIManager::BroomOnOff(bool isbrown, bool issilver, bool isgolden) {
  Show(BrownBroom, isbrown);
  Show(BrownBroomWitchPart, isbrown);
  Show(SilverBroom, issilver);
  Show(SilverBroomWitchPart, issilver);
  Show(GoldBroom, isgolden);
  Show(GoldBroomWitchPart, isgolden);
}

void MainUIManager::RestoreBrooms() {
  TakeUpgradePanelParts();
  RestoreOfferShop(kBrooms);
}

void MainUIManager::RestoreFires() {
  TakeUpgradePanelParts();
  RestoreOfferShop(kFires);
}

void MainUIManager::BuyOrSelectBroom(const std::string& broomname) { ChooseOffer(kBrooms, broomname); }
void MainUIManager::BuyOrSelectWitchFire(const std::string& WitchFirename) { ChooseOffer(kFires, WitchFirename); }

engine::Button* MainUIManager::OfferButton(const OfferShop& s, int k) const {
  return (this->*s.buttons[static_cast<size_t>(k - 1)]).get();
}

void MainUIManager::ShowOfferOnPreview(const OfferShop& s, int k) {
  if (s.preview) BroomOnOff(k == 1, k == 2, k == 3);
}

void MainUIManager::RestoreOfferShop(const OfferShop& s) {
  for (int k = 1; k <= 3; ++k) {
    if (Owned(s, k)) BroomBtnHandle(OfferButton(s, k), true, "Select");
    else shop::ShowOfferPrice(OfferButton(s, k), Prefs::GetInt(PriceKey(s, k)));
  }
  // Any other stored name marks nothing and leaves the scene's own preview.
  if (int chosen = NumberOf(s, Prefs::GetString(s.current))) {
    BroomBtnHandle(OfferButton(s, chosen), false, "Selected");
    ShowOfferOnPreview(s, chosen);
  }
}

void MainUIManager::ChooseOffer(const OfferShop& s, const std::string& name) {
  int k = NumberOf(s, name);
  if (k == 0) return;
  engine::Button* button = OfferButton(s, k);
  const char* sound = "ClickSfx";
  int balance = Prefs::GetInt(keys::kTotalCoins);
  int price = Prefs::GetInt(PriceKey(s, k));
  bool buying = !Owned(s, k);
  if (buying && balance < price) {
    ShowOfferOnPreview(s, k);  // she tries the broom on, but keeps her own
    shop::Refuse(button ? shop::Child(&button->gameObject(), "UpgradeAmountText") : nullptr);
    return;
  }
  {
    shop::Purchase purchase;
    if (buying) {
      Prefs::SetInt(keys::kTotalCoins, balance - price);
      Prefs::SetString(OwnedKey(s, k), keys::kYes);
      sound = "UpgradedSfx";
    }
    Prefs::SetString(s.current, name);
  }
  BroomBtnHandle(button, false, "Selected");
  if (buying) {
    UpdateTotalCoins();
    shop::CountCoins(TotalCoinsText, balance, balance - price);
    shop::Sparkle(button ? &button->gameObject() : nullptr);
  }
  shop::PlaySound(sound);
  for (int other = 1; other <= 3; ++other)
    if (other != k && Owned(s, other)) BroomBtnHandle(OfferButton(s, other), true, "Select");
  ShowOfferOnPreview(s, k);
}

}  // namespace game
