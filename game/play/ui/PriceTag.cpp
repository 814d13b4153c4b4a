/*
 * Swaps a button's picture and price between the colours captured in Awake and the two
 * short-of-coins colours, so the look can be switched back and forth without losing the originals.
 */
#include "game/play/ui/PriceTag.h"

#include "engine/core/Describe.h"
#include "engine/ui/Image.h"

namespace game {

// Has to run before the first ShowAffordable: a later capture would take the dimmed colours for
// the plain ones.
void PriceTag::Awake() {
  if (auto* picture = GetComponent<engine::Image>()) plainTint_ = picture->color;
  if (Price) plainPrice_ = Price->color;
}

void PriceTag::ShowAffordable(bool affordable) {
  affordable_ = affordable;
  if (auto* picture = GetComponent<engine::Image>()) picture->color = affordable ? plainTint_ : DimmedTint;
  if (Price) Price->color = affordable ? plainPrice_ : ShortColor;
}

MOONBROOM_DESCRIBE(PriceTag, engine::Behaviour) {
  MOONBROOM_FIELD(Price);
  MOONBROOM_FIELD(DimmedTint);
  MOONBROOM_FIELD(ShortColor);
  type.readOnly<bool>("showsAffordable", &PriceTag::showsAffordable);
}

}  // namespace game
