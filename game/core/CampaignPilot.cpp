#include "game/core/CampaignPilot.h"

#include <charconv>
#include <string>

#include "engine/core/Describe.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Application.h"
#include "engine/services/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/core/StoredKeys.h"

namespace game {

using engine::GameObject;
using engine::Prefs;

namespace {

constexpr int kStages = 5, kLevels = 10;
constexpr std::string_view kMenu = "MenuCanvas/MainMenuHolder/";
constexpr std::string_view kShop = "MenuCanvas/UpgradePanel/Frame/";
constexpr std::string_view kPlay = "PlayCanvas/";

std::string Join(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

bool Yes(const std::string& key) { return Prefs::GetString(key) == keys::kYes; }

// The furthest stage that is open, and its furthest open level.
int FurthestStage() {
  int s = 1;
  for (int k = 2; k <= kStages; ++k)
    if (Yes(keys::StageUnlocked(k))) s = k;
  return s;
}

int FurthestLevel(int stage) {
  int l = 1;
  for (int k = 2; k <= kLevels; ++k)
    if (Yes(keys::StageLevelUnlocked(stage, k))) l = k;
  return l;
}

bool CampaignWon() { return Yes(keys::StageLevelCompleted(kStages, kLevels)); }

}  // namespace

// Where an item of the shopping list is sold and how its ownership is stored.
struct CampaignPilot::Purchase {
  std::string kind;
  int number = 0;
  std::string tab;       // the upgrade panel's tab that shows it
  std::string category;  // the wardrobe category's button, when it is clothing
  std::string button;    // the control that buys it
  std::string ownedKey;  // "Yes" once bought (the speed steps count up instead)
  std::string priceKey;
};

bool CampaignPilot::ParseItem(std::string_view item, Purchase& out) {
  size_t space = item.find(' ');
  if (space == std::string_view::npos) return false;
  out.kind = std::string(item.substr(0, space));
  std::string_view digits = item.substr(space + 1);
  if (std::from_chars(digits.data(), digits.data() + digits.size(), out.number).ec != std::errc{}) return false;
  const std::string wand = Join(kShop, "UpgradesInfoHolderObj/MagicWandHolder/");
  const std::string broom = Join(kShop, "UpgradesInfoHolderObj/MagicBroomHolder/");
  const std::string tabs = Join(kShop, "UpgradesBtnsHolderObj/");
  static const char* const kFires[] = {"Simple", "Laser", "Thunder"};
  static const char* const kBrooms[] = {"Brown", "Silver", "Gold"};
  if ((out.kind == "WitchFire" || out.kind == "Broom") && (out.number < 1 || out.number > 3)) return false;
  if (out.kind == "WitchFire" || out.kind == "Broom") {
    out.ownedKey = keys::Numbered(out.kind, out.number, "IsUnlocked");
    out.priceKey = keys::Numbered(out.kind, out.number, "UpgradePrice");
  }
  if (out.kind == "Speed") {
    out.tab = tabs + "MagicBroomBtnObj";
    out.button = broom + "SpeedCard/WitchSpeedUpgradeBtn";
    out.priceKey = keys::Numbered("WitchSpeed", out.number, "UpgradePrice");
  } else if (out.kind == "WitchFire") {
    std::string name = kFires[out.number - 1];
    out.tab = tabs + "MagicWandBtnObj";
    out.button = wand + name + "FireCard/Witch" + name + "FireBtn";
  } else if (out.kind == "Combo") {
    out.tab = tabs + "MagicWandBtnObj";
    out.button = wand + "ComboCard/ComboUpgradeBtn";
    out.ownedKey = "IsComboUpgraded";
    out.priceKey = "ComboUpgradePrice";
  } else if (out.kind == "Broom") {
    std::string name = kBrooms[out.number - 1];
    out.tab = tabs + "MagicBroomBtnObj";
    out.button = broom + name + "BroomCard/" + name + "BroomBtn";
  } else {
    // The wardrobe: its tab, the category's button, then the item in the category's view.
    static const struct {
      const char* kind;
      const char* categoryButton;
      const char* holder;
    } kWardrobe[] = {{"Hat", "HatsBtn", "HatsUpgradeHolderObj"},
                     {"Clothes", "ClothesBtn", "ClothesUpgradeHolderObj"},
                     {"Stocking", "StockingsBtn", "StockingsUpgradeHolder"},
                     {"Shoe", "ShoesBtn", "ShoesUpgradeHolder"}};
    for (const auto& w : kWardrobe) {
      if (out.kind != w.kind) continue;
      if (out.number < 1 || out.number > 8) return false;
      out.tab = tabs + "FeaturesBtnObj";
      out.category = Join(kShop, "UpgradesInfoHolderObj/FeatureHolder/") + w.categoryButton;
      out.button = Join(kShop, "FeaturesUpgradeHolderObj/") + w.holder + "/" + out.kind + std::to_string(out.number);
      out.ownedKey = keys::ItemUnlocked(out.kind, out.number);
      out.priceKey = keys::ItemPrice(out.kind, out.number);
      return true;
    }
    return false;
  }
  return true;
}

bool CampaignPilot::Owned(const Purchase& p) {
  if (p.kind == "Speed") return Prefs::GetInt("CurrentWitchSpeedUpgrade") > p.number;
  return Yes(p.ownedKey);
}

std::string CampaignPilot::NextPurchase(int* price) const {
  for (const std::string& item : ShoppingList) {
    Purchase p;
    if (!ParseItem(item, p) || Owned(p)) continue;
    if (price) *price = Prefs::GetInt(p.priceKey);
    return item;
  }
  return {};
}

bool CampaignPilot::CanBuyNext() const {
  int price = 0;
  return !NextPurchase(&price).empty() && Prefs::GetInt(keys::kTotalCoins) >= price;
}

bool CampaignPilot::Flies() {
  return engine::Application::Autoplay() && (engine::Application::AutoplayCampaign() || Engaged);
}

void CampaignPilot::Start() {
  inPlayScene_ = gameObject().world().FindPath("PlayCanvas") != nullptr;
  Purchase unused;
  for (const std::string& item : ShoppingList)
    if (!ParseItem(item, unused))
      engine::Log::Warn("CampaignPilot: the shopping list's '" + item + "' names nothing sold");
  if (!Flies() || !inPlayScene_) return;
  flyingStage_ = GameManager::CurrentStage;
  flyingLevel_ = GameManager::CurrentStageLevel;
  Note("flies " + FlyingLevel() + Balance());
}

// Taps come from real time, so the pilot goes on while the game is frozen
// (game over, the complete panel); an ad card holds the whole world and is
// closed by the simulated viewer that --autoplay sets.
void CampaignPilot::Update() {
  if (!Flies()) return;
  float now = engine::Time::unscaledTime();
  if (lookedSince_ < 0) lookedSince_ = now;
  if (now - lookedSince_ < LookSeconds) return;
  if (inPlayScene_) FlyPlay();
  else FlyMenu();
}

// After a win the pilot goes on to the next level, or home to the shop when
// the next purchase can be paid for (or when the stage is over and the panel
// has no Next). After a loss it declines the resume and goes home.
void CampaignPilot::FlyPlay() {
  const std::string complete = Join(kPlay, "CompletePanel/");
  if (Shown(complete)) {
    if (!Shown(complete + "Window/LevelCompleteHome")) return;  // still counting
    bool next = !CanBuyNext() && Shown(complete + "Window/NextButton");
    if (Tap(complete + "PowerUpPopUp/Card/NextButton")) return;  // "Later": the pilot shops by its own list
    if (next && Tap(complete + "Window/NextButton")) Note("won " + FlyingLevel() + Balance());
    if (!next && Tap(complete + "Window/LevelCompleteHome")) Note("won " + FlyingLevel() + Balance() + ", home");
    return;
  }
  if (Tap(Join(kPlay, "GameOverPanel/GameOverResumePanel/CloseButton"))) return;
  if (Tap(Join(kPlay, "GameOverPanel/GameOverFinalPanel/GameOverHome"))) {
    Note("lost " + FlyingLevel() + Balance());
    return;
  }
  Tap(Join(kPlay, "PausePanel/Window/ResumeButton"));
}

std::string CampaignPilot::FlyingLevel() const {
  return "stage " + std::to_string(flyingStage_) + " level " + std::to_string(flyingLevel_);
}

std::string CampaignPilot::Balance() { return ", balance " + std::to_string(Prefs::GetInt(keys::kTotalCoins)); }

void CampaignPilot::FlyMenu() {
  if (Tap("MenuCanvas/QuitConfirmPanel/Box/No")) return;
  if (Tap("MenuCanvas/TapToPlayObj")) return;
  if (Shown("MenuCanvas/UpgradePanel")) return Shop();
  if (Shown(Join(kMenu, "MainPanel"))) {
    if (CampaignWon()) {
      Note("has won the whole campaign");
      engine::Application::Quit();
      return;
    }
    Tap(Join(kMenu, CanBuyNext() ? "MainPanel/UpgradeBtn" : "MainPanel/PlayBtn"));
    return;
  }
  int stage = FurthestStage();
  if (Shown(Join(kMenu, "StagesPanel"))) {
    Tap(Join(kMenu, "StagesPanel/Stage") + std::to_string(stage));
    return;
  }
  if (Tap(Join(kMenu, "StoryLinePanel/NextBtn"))) return;
  for (int s = 1; s <= kStages; ++s) {
    std::string list = Join(kMenu, "StagesLevelsPanel/StageLevels (") + std::to_string(s) + ")";
    if (!Shown(list)) continue;
    // A list of another stage than the furthest: back to the stages.
    if (s != stage) Tap(Join(kMenu, "StagesLevelsPanel/Back"));
    else Tap(list + "/Level" + std::to_string(FurthestLevel(s)));
    return;
  }
  for (const char* view : {"SettingsPanel/Back", "DailyRewardPanel/Back"})
    if (Tap(Join(kMenu, view))) return;
}

// In the upgrade panel: one tap a look toward the next purchase, or out of
// the panel when it cannot be paid for yet.
void CampaignPilot::Shop() {
  int price = 0;
  std::string item = NextPurchase(&price);
  Purchase p;
  if (!CanBuyNext() || !ParseItem(item, p)) {
    Tap("MenuCanvas/UpgradePanel/Back");
    return;
  }
  if (Shown(p.button)) {
    if (Tap(p.button)) Note("bought " + item + " for " + std::to_string(price));
    return;
  }
  if (!p.category.empty() && Tap(p.category)) return;
  if (Tap(p.tab)) return;
  Tap("MenuCanvas/UpgradePanel/Back");  // another view of the panel is open: one step back
}

GameObject* CampaignPilot::Shown(std::string_view path) const {
  GameObject* go = gameObject().world().FindPath(path);
  return go && go->activeInHierarchy() ? go : nullptr;
}

bool CampaignPilot::Tap(std::string_view path) { return Tap(Shown(path)); }

bool CampaignPilot::Tap(GameObject* target) {
  if (!target) return false;
  if (engine::UiSystem::Of(gameObject().world()).Press(*target) != "ok") return false;
  lookedSince_ = engine::Time::unscaledTime();
  return true;
}

void CampaignPilot::Note(const std::string& what) const {
  engine::Log::Info("campaign: at " + std::to_string(static_cast<int>(engine::Time::unscaledTime())) + " s " + what);
}

MOONBROOM_DESCRIBE(CampaignPilot, engine::Behaviour) {
  MOONBROOM_FIELD(LookSeconds);
  MOONBROOM_FIELD(ShoppingList);
  type.staticField("Engaged", &CampaignPilot::Engaged);
}

}  // namespace game
