/*
 * Sets up what lasts for a whole run: Awake keeps one object alive across scene loads and then
 * fills in the stored keys that are missing. Instance makes that object on demand and leaves it to
 * Awake to register itself, so both ways in share one path. The static fields carry the current
 * stage and the resume flags between scenes in memory, while progress, prices and settings go to
 * the preference store. The stage keys follow StageRules, so the stages file has to load before
 * any default is written.
 */
#include "game/core/GameManager.h"

#include <optional>

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "engine/services/Application.h"
#include "engine/storage/PrefBatch.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/Prefs.h"
#include "game/core/StageRules.h"
#include "game/core/StoredKeys.h"

namespace game {
namespace {

using engine::Prefs;

void DefaultInt(const std::string& key, int value) {
  if (!Prefs::HasKey(key)) Prefs::SetInt(key, value);
}
void DefaultString(const std::string& key, std::string_view value) {
  if (!Prefs::HasKey(key)) Prefs::SetString(key, value);
}
std::string_view YesIfFirst(int n) { return n == 1 ? keys::kYes : keys::kNo; }

}  // namespace

// The new component is not returned directly: the last line reads `instance`, so Awake must have
// run inside AddComponent by then.
GameManager* GameManager::Instance() {
  if (!instance) {
    auto& go = engine::CurrentWorld().CreateObject("GameManager");
    go.AddComponent<GameManager>();
  }
  return instance.get();
}

void GameManager::ResetSharedState() {
  // Lets go of the reference without destroying the object here, so the next manager to wake
  // passes the duplicate test.
  instance.reset();
  CurrentStage = 1;
  CurrentStageLevel = 1;
  PlaySceneWatchingRewardedAdFor.clear();
  IsResumedWithCoins = IsResumedWithVideo = IsMainRewardedAdShown = CameFromPlayZone = false;
}

void GameManager::Awake() {
  engine::Application::SetScreenSleepEnabled(false);
  engine::Application::SetTargetFrameRate(60);
  // A second manager leaves before it takes the instance or writes a default. Its own object is
  // destroyed at once, so no member may be touched after that call.
  if (instance && instance.get() != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  // The tween engine needs no set-up: its defaults serve, and it starts with the first tween.
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
  WriteFirstRunDefaults();
}

// Each key is written only when it is missing, in this order, all in one
// transaction so a first run never leaves half its defaults behind.
void GameManager::WriteFirstRunDefaults() {
  engine::PrefStore* store = Prefs::Current();
  // The batch lives to the end of the function and so spans every write below; without a current
  // store it stays empty.
  std::optional<engine::PrefBatch> batch;
  if (store) batch.emplace(*store);

  const StageRules& rules = StageRules::Get();
  const int stages = rules.stageCount();
  DefaultInt(keys::kTotalCoins, 100);
  // A stage added to the stages file gets its keys at the next start, while keys already stored
  // keep their values.
  for (int s = 1; s <= stages; ++s) {
    DefaultString(keys::StageUnlocked(s), YesIfFirst(s));
    DefaultString(keys::StageCompleted(s), keys::kNo);
  }
  DefaultInt("CurrentStage", 1);
  for (int s = 1; s <= stages; ++s) {
    for (int l = 1; l <= rules.levelsPerStage(); ++l) {
      // Level 1 starts unlocked in every stage, even a locked one, since the stage has a key of
      // its own.
      DefaultString(keys::StageLevelUnlocked(s, l), YesIfFirst(l));
      DefaultString(keys::StageLevelCompleted(s, l), keys::kNo);
      DefaultInt(keys::StageLevelBestCoins(s, l), 0);
    }
  }
  const std::pair<const char*, int> wardrobe[] = {{"Hat", 75}, {"Clothes", 200}, {"Stocking", 75}, {"Shoe", 75}};
  for (auto [category, step] : wardrobe) {
    for (int n = 1; n <= 8; ++n) {
      DefaultString(keys::ItemUnlocked(category, n), YesIfFirst(n));
      // With step 75 the prices run 0, 75, 150 and so on to 525 for item 8; with step 200 they end
      // at 1400.
      DefaultInt(keys::ItemPrice(category, n), n == 1 ? 0 : step * n - step);
    }
    DefaultInt(keys::CurrentItem(category), 1);
  }
  DefaultString("CurrentWitchFire", "SimpleFire");
  for (int n = 1; n <= 3; ++n) {
    DefaultInt(keys::Numbered("WitchFire", n, "UpgradePrice"), n == 1 ? 0 : 1000 * n - 1000);
    DefaultString(keys::Numbered("WitchFire", n, "IsUnlocked"), YesIfFirst(n));
  }
  DefaultInt("ComboUpgradePrice", 4000);
  DefaultString("IsComboUpgraded", keys::kNo);
  for (int n = 1; n <= 5; ++n) DefaultInt(keys::Numbered("WitchSpeed", n, "UpgradePrice"), n == 1 ? 0 : 500);
  DefaultInt("CurrentWitchSpeedUpgrade", 2);
  DefaultInt("CurrentWitchSpeed", 5);
  DefaultString("CurrentBroom", "BrownBroom");
  for (int n = 1; n <= 3; ++n) {
    DefaultInt(keys::Numbered("Broom", n, "UpgradePrice"), n == 1 ? 0 : 1000 * n - 1000);
    DefaultString(keys::Numbered("Broom", n, "IsUnlocked"), YesIfFirst(n));
  }
  for (int s = 1; s <= stages; ++s) DefaultString(keys::StageArtBoardShown(s), keys::kNo);
  DefaultString(keys::kHintsShown, keys::kNo);
  DefaultString(keys::kReducedMotion, keys::kNo);
  DefaultString(keys::kShotOutlines, keys::kNo);
}

MOONBROOM_DESCRIBE(GameManager, engine::Behaviour) {
  type.staticField("instance", &GameManager::instance);
  type.staticField("CurrentStage", &GameManager::CurrentStage);
  type.staticField("CurrentStageLevel", &GameManager::CurrentStageLevel);
  type.staticField("PlaySceneWatchingRewardedAdFor", &GameManager::PlaySceneWatchingRewardedAdFor);
  type.staticField("IsResumedWithCoins", &GameManager::IsResumedWithCoins);
  type.staticField("IsResumedWithVideo", &GameManager::IsResumedWithVideo);
  type.staticField("IsMainRewardedAdShown", &GameManager::IsMainRewardedAdShown);
  type.staticField("CameFromPlayZone", &GameManager::CameFromPlayZone);
}

}  // namespace game
