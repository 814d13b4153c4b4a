/*
 * Turns the coins of a kill into the coins paid, raising a multiplier while kills follow closely.
 * PayKill is the way in and hands over to Chain, which sets the multiplier, shows the badge and
 * carries the unpaid fraction. Update ends a chain that has run out and fades the badge.
 */
#include "game/play/ui/ComboCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Describe.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/StoredKeys.h"

namespace game {

using engine::Tweens;

int ComboCounter::PayKill(int coins) {
  ComboCounter* counter = instance.get();
  // Chain is reached only past this test, so without the upgrade the badge stays as Start left it,
  // hidden.
  if (!counter || !counter->IsUpgraded) return coins;
  return counter->Chain(coins);
}

void ComboCounter::Awake() { instance = this; }

void ComboCounter::Start() {
  IsUpgraded = engine::Prefs::GetString("IsComboUpgraded") == keys::kYes;
  if (!Badge) return;
  // The true takes in inactive children too, so parts switched on later also follow the fade.
  for (auto* image : Badge->GetComponentsInChildren<engine::Image>(true)) badgeImages_.emplace_back(image);
  for (auto* text : Badge->GetComponentsInChildren<engine::Text>(true)) badgeTexts_.emplace_back(text);
  Badge->SetActive(false);
}

void ComboCounter::OnDestroy() {
  // Another counter may have taken the instance since; only its current holder clears it.
  if (instance.get() == this) instance = {};
}

// Game time is what counts: a pause or the game-over freeze keeps a chain alive.
int ComboCounter::Chain(int coins) {
  float now = engine::Time::time();
  bool extends = chaining_ && now - lastKillAt_ <= ChainSeconds;
  // The first kill of a chain pays 1, the next ones 1.2, 1.4, 1.6 and then 1.6 again. The inner
  // max keeps a cap set below 1 from cutting a kill's own coins.
  Multiplier = extends ? std::min(Multiplier + MultiplierStep, std::max(1.0f, MaxMultiplier)) : 1;
  chaining_ = true;
  lastKillAt_ = now;
  if (extends) ShowBadge();
  float earned = static_cast<float>(coins) * Multiplier + carried_;
  // A hair under a whole coin counts as the coin: 1.2 + 1.4 + 1.4 must make 4, not 3.99.
  int paid = static_cast<int>(std::floor(earned + 1e-4f));
  // Rounding up by a hair can leave a tiny negative rest, which is dropped. The carry outlives the
  // chain, since Update does not clear it.
  carried_ = std::max(0.0f, earned - static_cast<float>(paid));
  return paid;
}

void ComboCounter::Update() {
  // The same limit as in Chain: a kill at exactly ChainSeconds still extends.
  if (!chaining_ || engine::Time::time() - lastKillAt_ <= ChainSeconds) return;
  chaining_ = false;
  Multiplier = 1;
  FadeBadge();
}

void ComboCounter::ShowBadge() {
  if (!Badge) return;
  // A fade still running would go on lowering the alpha and then hide the badge.
  Tweens::Kill(*Badge);
  Badge->SetActive(true);
  SetBadgeAlpha(1);
  if (BadgeText) {
    // Rounded to tenths first, so a float just under 1.6 still reads x1.6.
    long tenths = std::lround(Multiplier * 10);
    BadgeText->SetText("x" + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
  }
  // A little jump on every step up, so a rising chain is felt.
  Badge->transform().SetLocalScale({1.3f, 1.3f, 1});
  Tweens::ScaleTo(*Badge, {1, 1, 1}, 0.2f).SetEase(engine::Ease::OutBack).SetRealTime(false);
}

void ComboCounter::FadeBadge() {
  if (!Badge || !Badge->activeSelf()) return;
  Tweens::Kill(*Badge);
  engine::GameObject* badge = Badge.get();
  Tweens::Value(
      *badge, 1, 0, [this](float a) { SetBadgeAlpha(a); }, FadeSeconds)
      .SetRealTime(false)
      .OnComplete([badge] { badge->SetActive(false); });
}

void ComboCounter::SetBadgeAlpha(float alpha) {
  for (auto& image : badgeImages_)
    if (image) image->color.a = alpha;
  for (auto& text : badgeTexts_)
    if (text) text->color.a = alpha;
}

MOONBROOM_DESCRIBE(ComboCounter, engine::Behaviour) {
  type.staticField("instance", &ComboCounter::instance);
  MOONBROOM_FIELD(ChainSeconds);
  MOONBROOM_FIELD(MultiplierStep);
  MOONBROOM_FIELD(MaxMultiplier);
  MOONBROOM_FIELD(FadeSeconds);
  MOONBROOM_FIELD(Badge);
  MOONBROOM_FIELD(BadgeText);
  MOONBROOM_FIELD(Multiplier);
  MOONBROOM_FIELD(IsUpgraded);
}

}  // namespace game
