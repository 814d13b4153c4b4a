// The shop's feel, shared by its three files: the sounds of a choice, the
// sparkle over a bought item, the shake of a price the player cannot pay,
// and the balance counting down in the coin texts after a purchase.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/storage/PrefBatch.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game::shop {

// An owned, selected or bought-out offer's label spans its button less its
// rounded ends (design px, as a stretched label's sizeDelta): with the coin
// icon gone the word has the whole width.
inline constexpr float kDoneLabelInset = -30;

// Everything a purchase stores (the balance, the ownership, the choice) goes
// into the store together or not at all: no coins are spent for nothing.
class Purchase {
 public:
  Purchase() {
    if (engine::PrefStore* store = engine::Prefs::Current()) batch_.emplace(*store);
  }

 private:
  std::optional<engine::PrefBatch> batch_;
};

void PlaySound(std::string_view clip);

// A child of `parent` by name (inactive ones too), or null.
engine::GameObject* Child(const engine::GameObject* parent, std::string_view name);
engine::Text* ChildText(const engine::GameObject* parent, std::string_view name);

// A not-owned offer shows its price in its "UpgradeAmountText" label (else
// its first text), beside its coin icon.
void ShowOfferPrice(engine::Button* button, int price);

// The "Sparkle" child of a bought item flares up and fades; an item without one shows nothing.
void Sparkle(engine::GameObject* item);

// A short side-to-side shake of a price; it always comes to rest where it started.
void ShakePrice(engine::GameObject* price);

// Too few coins: the refusal sound and a shake of the price; nothing else changes.
void Refuse(engine::GameObject* price);

// Runs the shown balance from `from` down to `to` in each text; it always
// ends on the stored balance, also when something else changed it meanwhile.
void CountCoins(const std::vector<engine::Ref<engine::Text>>& texts, int from, int to);

}  // namespace game::shop
