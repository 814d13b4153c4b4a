// The look of a button that costs coins: shown plainly while the balance
// covers its price, dimmed with the price in red while it does not. The
// button stays tappable either way, so a tap can still say why it cannot be had.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class PriceTag : public engine::Behaviour {
  MOONBROOM_COMPONENT(PriceTag)
 public:
  engine::Ref<engine::Text> Price;                      // the price written on the button
  engine::Color DimmedTint{0.55f, 0.55f, 0.6f, 0.85f};  // the button's picture while short
  engine::Color ShortColor{1, 0.32f, 0.3f, 1};          // the price while short

  void Awake() override;
  // Plain when `affordable`, dimmed with a red price when not.
  void ShowAffordable(bool affordable);
  bool showsAffordable() const { return affordable_; }

 private:
  engine::Color plainTint_{1, 1, 1, 1};
  engine::Color plainPrice_{1, 1, 1, 1};
  bool affordable_ = true;
};

}  // namespace game
