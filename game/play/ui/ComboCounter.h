// The combo bought in the shop: kills that follow each other within a short
// span of game time chain up a coin multiplier (x1.2, x1.4 ... up to x1.6 as
// the template sets it), shown on a small badge that fades when the chain
// breaks. The cap keeps the upgrade a bonus: a level with it pays at most
// 1.6 times what it pays without. Coins are whole, so the fraction a kill
// earns beyond them is carried to the next. Without the upgrade a kill pays
// its own coins and the badge never shows.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ComboCounter : public engine::Behaviour {
  MOONBROOM_COMPONENT(ComboCounter)
 public:
  static inline engine::Ref<ComboCounter> instance;

  float ChainSeconds = 1.5f;    // game time allowed between two kills of a chain
  float MultiplierStep = 0.2f;  // how much each kill that extends a chain adds
  float MaxMultiplier = 1.6f;
  float FadeSeconds = 0.4f;
  engine::Ref<engine::GameObject> Badge;  // shown while a chain of two or more runs
  engine::Ref<engine::Text> BadgeText;

  float Multiplier = 1;     // what the last kill of the chain was worth, times its coins
  bool IsUpgraded = false;  // read from the store when the level starts

  // The coins a kill worth `coins` pays: multiplied by the chain it extends.
  // Without a combo counter in the scene or without the upgrade: `coins`.
  static int PayKill(int coins);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int Chain(int coins);
  void ShowBadge();
  void FadeBadge();
  void SetBadgeAlpha(float alpha);

  bool chaining_ = false;
  float lastKillAt_ = 0;
  float carried_ = 0;  // the part of a coin earned and not yet paid
  // The badge's pictures and texts, gathered once: a fade sets their alpha every frame.
  std::vector<engine::Ref<engine::Image>> badgeImages_;
  std::vector<engine::Ref<engine::Text>> badgeTexts_;
};

}  // namespace game
