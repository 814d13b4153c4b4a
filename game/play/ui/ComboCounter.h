// The combo bought in the shop: kills that follow each other within a short
// span of game time chain up a coin multiplier (x2, x3 ... up to x5), shown
// on a small badge that fades when the chain breaks. Without the upgrade a
// kill pays its own coins and the badge never shows.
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

  float ChainSeconds = 1.5f;  // game time allowed between two kills of a chain
  int MaxMultiplier = 5;
  float FadeSeconds = 0.4f;
  engine::Ref<engine::GameObject> Badge;  // shown while a chain of two or more runs
  engine::Ref<engine::Text> BadgeText;

  int Multiplier = 1;       // what the next kill in the chain is worth, times its coins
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
  // The badge's pictures and texts, gathered once: a fade sets their alpha every frame.
  std::vector<engine::Ref<engine::Image>> badgeImages_;
  std::vector<engine::Ref<engine::Text>> badgeTexts_;
};

}  // namespace game
