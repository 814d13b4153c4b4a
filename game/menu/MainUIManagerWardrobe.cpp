// The wardrobe of the upgrade panel: four categories (hats, clothes,
// stockings, shoes) of eight items, each bought once and then chosen at will;
// the preview witch wears the chosen item of each, as she does in play.
#include <array>
#include <string>

#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/menu/MainUIManager.h"
#include "game/menu/ShopEffects.h"

namespace game {

// What tells one category from another; the four behave alike.
struct MainUIManager::WardrobeCategory {
  const char* key;  // "Hat" in "CurrentHat", "Hat3IsUnlocked", "Hat3Price"
  // These are pointers to members, not the lists themselves: a category says where to look, and
  // the menu object supplies the data through this->*. That lets the categories be constants
  // holding no state of their own.
  std::vector<ButtonRef> MainUIManager::*buttons;
  std::vector<ObjectRef> MainUIManager::*parts;
  ObjectRef MainUIManager::*view;
  // Where the number of the worn item is kept, counted from 1.
  int MainUIManager::*showing;
};

namespace {

using engine::Prefs;
using Category = MainUIManager::WardrobeCategory;

// The first word goes into the storage keys. Changing it would make purchases and choices already
// stored under the old word go unfound.
constexpr Category kHats{"Hat", &MainUIManager::WitchHatBtns, &MainUIManager::WitchHats,
                         &MainUIManager::HatsUpgradeHolderObj, &MainUIManager::CurrentHatShowing};
constexpr Category kClothes{"Clothes", &MainUIManager::WitchClothesBtns, &MainUIManager::WitchClothes,
                            &MainUIManager::ClothesUpgradeHolderObj, &MainUIManager::CurrentClothesShowing};
constexpr Category kStockings{"Stocking", &MainUIManager::WitchStockingBtns, &MainUIManager::WitchStocking,
                              &MainUIManager::StockingsUpgradeHolder, &MainUIManager::CurrentStockingShowing};
constexpr Category kShoes{"Shoe", &MainUIManager::WitchShoeBtns, &MainUIManager::WitchShoes,
                          &MainUIManager::ShoesUpgradeHolder, &MainUIManager::CurrentShoeShowing};

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kBlack{0, 0, 0, 1};

// Items count from 1: in a list of eight, 8 is the last entry and 9 gives null, as do 0 and
// negative numbers. The range is checked before the subtraction.
template <class T>
T* Entry(const std::vector<engine::Ref<T>>& list, int number) {
  if (number < 1 || number > static_cast<int>(list.size())) return nullptr;
  return list[static_cast<size_t>(number - 1)].get();
}

engine::GameObject* ObjectOf(engine::Button* button) { return button ? &button->gameObject() : nullptr; }

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetLabel(engine::Button* button, const char* child, const std::string& text) {
  if (engine::Text* label = shop::ChildText(ObjectOf(button), child)) label->SetText(text);
}

void SetLabelColour(engine::Button* button, engine::Color colour) {
  if (engine::Text* label = shop::ChildText(ObjectOf(button), "Select")) label->color = colour;
}

// Asked of the store each time, so an item counts as owned as soon as its purchase is written.
bool Owned(const Category& c, int item) { return Prefs::GetString(keys::ItemUnlocked(c.key, item)) == keys::kYes; }

}  // namespace

// The named handlers, here and below, differ only in the category they pass on; behaviour for all
// four is changed in the shared methods.
void MainUIManager::OnMagicHatClick() { OpenWardrobeView(kHats); }
void MainUIManager::OnClothesClick() { OpenWardrobeView(kClothes); }
void MainUIManager::OnStockingsClick() { OpenWardrobeView(kStockings); }
void MainUIManager::OnShoesClick() { OpenWardrobeView(kShoes); }

void MainUIManager::SelectOrPurchaseHats(int hatnumber) { ChooseWardrobeItem(kHats, hatnumber); }
void MainUIManager::SelectOrPurchaseClothes(int Clothesnumber) { ChooseWardrobeItem(kClothes, Clothesnumber); }
void MainUIManager::SelectOrPurchaseStocking(int Stockingnumber) { ChooseWardrobeItem(kStockings, Stockingnumber); }
void MainUIManager::SelectOrPurchaseShoe(int Shoenumber) { ChooseWardrobeItem(kShoes, Shoenumber); }

void MainUIManager::SlectHatInternal() { SelectShowingItem(kHats); }
void MainUIManager::SlectClothesInternal() { SelectShowingItem(kClothes); }
void MainUIManager::SlectStockingInternal() { SelectShowingItem(kStockings); }
void MainUIManager::SlectShoeInternal() { SelectShowingItem(kShoes); }

void MainUIManager::RestoreWardrobe() {
  TakeUpgradePanelParts();
  for (const Category* c : {&kHats, &kClothes, &kStockings, &kShoes}) RestoreWardrobeCategory(*c);
}

void MainUIManager::RestoreWardrobeCategory(const WardrobeCategory& c) {
  // Loaded first, because SelectShowingItem at the end works from this number.
  this->*c.showing = Prefs::GetInt(keys::CurrentItem(c.key));
  const auto& buttons = this->*c.buttons;
  for (int item = 1; item <= static_cast<int>(buttons.size()); ++item) {
    engine::Button* button = Entry(buttons, item);
    // The word names both the child to show and the one to label. An owned item reads "Select";
    // one priced at 300 shows its price child with "300".
    const char* shown = Owned(c, item) ? "Select" : "Price";
    Show(shop::Child(ObjectOf(button), shown), true);
    SetLabel(button, shown, Owned(c, item) ? "Select" : std::to_string(Prefs::GetInt(keys::ItemPrice(c.key, item))));
  }
  // Comes after the loop, which has just labelled the worn item "Select" like any other owned one;
  // this turns it into "Selected".
  SelectShowingItem(c);
}

// Hiding the upgrade buttons matters beyond looks: BackFromUpgradePanel tests them first, and
// would close the whole panel if they were still shown.
void MainUIManager::OpenWardrobeView(const WardrobeCategory& c) {
  Show(UpgradesBtnsHolderObj.get(), false);
  Show(UpgradesInfoHolderObj.get(), false);
  Show(FeaturesUpgradeHolderObj.get(), true);
  Show((this->*c.view).get(), true);
  shop::PlaySound("ClickSfx");
}

// Puts on and marks the item that the category's number names. It does not take off another one;
// SwitchWardrobeItem does that beforehand.
void MainUIManager::SelectShowingItem(const WardrobeCategory& c) {
  int shown = this->*c.showing;
  engine::Button* button = Entry(this->*c.buttons, shown);
  Show(Entry(this->*c.parts, shown), true);
  // The worn item takes no taps until another is chosen and SwitchWardrobeItem frees it again.
  if (button) button->SetInteractable(false);
  Show(shop::Child(ObjectOf(button), "Select"), true);
  SetLabel(button, "Select", "Selected");
  SetLabelColour(button, kBlack);
  Show(shop::Child(ObjectOf(button), "Price"), false);
  // Stored here so that every way of selecting keeps the choice. On a restore it writes back the
  // number just read.
  Prefs::SetInt(keys::CurrentItem(c.key), shown);
}

// Undoes the old item before the number changes, since that number is the sole record of what is
// worn. Going from 2 to 5 hides part 2 and frees its button, then shows part 5 and marks it.
// Choosing the worn item again takes it off and puts it straight back on.
void MainUIManager::SwitchWardrobeItem(const WardrobeCategory& c, int item) {
  int previous = this->*c.showing;
  engine::Button* button = Entry(this->*c.buttons, previous);
  Show(Entry(this->*c.parts, previous), false);
  if (button) button->SetInteractable(true);
  SetLabel(button, "Select", "Select");
  SetLabelColour(button, kWhite);
  this->*c.showing = item;
  SelectShowingItem(c);
}

// One tap serves both uses: an owned item is put on for free, any other is bought and put on at
// once. Either way SwitchWardrobeItem does the change.
void MainUIManager::ChooseWardrobeItem(const WardrobeCategory& c, int item) {
  engine::Button* button = Entry(this->*c.buttons, item);
  // Turned away before the store is consulted, so a number with no button can neither cost coins
  // nor become the stored choice.
  if (!button) {
    engine::Log::Warn("No " + std::string(c.key) + " item " + std::to_string(item) + " in the wardrobe");
    return;
  }
  if (Owned(c, item)) {
    SwitchWardrobeItem(c, item);
    shop::PlaySound("ClickSfx");
    return;
  }
  int balance = Prefs::GetInt(keys::kTotalCoins);
  int price = Prefs::GetInt(keys::ItemPrice(c.key, item));
  // A refusal returns before anything is written; the item worn so far stays on.
  if (balance < price) {
    engine::Log::Info("Not Enough Coins");
    shop::Refuse(shop::Child(ObjectOf(button), "Price"));
    return;
  }
  {
    // Covers the payment, the ownership and, through SwitchWardrobeItem, the stored choice, so all
    // three are written during this object's life. Sounds and effects wait until it has ended.
    shop::Purchase purchase;
    Prefs::SetInt(keys::kTotalCoins, balance - price);
    Prefs::SetString(keys::ItemUnlocked(c.key, item), keys::kYes);
    SwitchWardrobeItem(c, item);
  }
  engine::Log::Info("Purchase And Select");
  shop::PlaySound("UpgradedSfx");
  UpdateTotalCoins();
  // Uses the balance read before the payment, as the store already holds the lower one.
  shop::CountCoins(TotalCoinsText, balance, balance - price);
  shop::Sparkle(ObjectOf(button));
}

}  // namespace game
