#include "game/menu/ShowPowerUps.h"

#include <string>

#include "engine/core/Describe.h"
#include "engine/services/Random.h"
#include "engine/storage/Prefs.h"
#include "game/core/StoredKeys.h"
#include "game/menu/Constants.h"

namespace game {
namespace {

using engine::Prefs;

bool Yes(const std::string& key) { return Prefs::GetString(key) == keys::kYes; }

// Every item of a wardrobe category bought.
bool AllOwned(std::string_view category) {
  constexpr int kItems = 8;
  for (int i = 1; i <= kItems; ++i)
    if (!Yes(keys::ItemUnlocked(category, i))) return false;
  return true;
}

// Whether the player already has what picture `n` offers, in the shop's order
// (CheckPType opens the tab of the same number): the three fire kinds and the
// combo, the three brooms and the last speed step, the four wardrobe categories.
bool Owned(int n) {
  constexpr int kFullSpeed = 6;
  switch (n) {
    case 0:
    case 1:
    case 2: return Yes(keys::Numbered("WitchFire", n + 1, "IsUnlocked"));
    case 3: return Yes("IsComboUpgraded");
    case 4:
    case 5:
    case 6: return Yes(keys::Numbered("Broom", n - 3, "IsUnlocked"));
    case 7: return Prefs::GetInt("CurrentWitchSpeedUpgrade") >= kFullSpeed;
    case 8: return AllOwned("Hat");
    case 9: return AllOwned("Clothes");
    case 10: return AllOwned("Stocking");
    case 11: return AllOwned("Shoe");
    default: return false;
  }
}

}  // namespace

// Only something the player does not have yet is "new in the shop"; with
// everything bought the card does not come at all.
void ShowPowerUps::Start() {
  if (PowerUps.empty()) return;
  std::vector<int> offers;
  for (int n = 0; n < static_cast<int>(PowerUps.size()); ++n)
    if (!Owned(n)) offers.push_back(n);
  if (offers.empty()) {
    gameObject().SetActive(false);
    return;
  }
  int shown = offers[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(offers.size())))];
  if (auto* picture = PowerUps[static_cast<size_t>(shown)].get()) picture->SetActive(true);
  Constants::PType = shown;
}

MOONBROOM_DESCRIBE(ShowPowerUps, engine::Behaviour) { MOONBROOM_FIELD(PowerUps); }

}  // namespace game
