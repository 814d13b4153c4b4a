/*
 * Keeps two picture lists independent, hiding a whole list before showing the requested entry.
 * Enabling the object resets both to entry 0, and the two selectors are registered by name as
 * well.
 */
#include "game/menu/ShowPowerUpsInBox.h"

#include "engine/core/Describe.h"

namespace game {
namespace {

// Hides the whole group, then shows entry `index`; an index outside it shows none.
void ShowOnly(const ShowPowerUpsInBox::ObjectList& group, int index) {
  for (const auto& picture : group)
    if (picture) picture->SetActive(false);
  // Checked after the hiding, so -1, or 3 in a group of three, blanks the group.
  if (index < 0 || index >= static_cast<int>(group.size())) return;
  if (auto* picture = group[static_cast<size_t>(index)].get()) picture->SetActive(true);
}

}  // namespace

void ShowPowerUpsInBox::OnEnable() {
  PowerUp0(0);
  PowerUp1(0);
}

void ShowPowerUpsInBox::PowerUp0(int index) { ShowOnly(p01, index); }
void ShowPowerUpsInBox::PowerUp1(int index) { ShowOnly(p02, index); }

MOONBROOM_DESCRIBE(ShowPowerUpsInBox, engine::Behaviour) {
  MOONBROOM_FIELD(p01);
  MOONBROOM_FIELD(p02);
  type.method("PowerUp0", &ShowPowerUpsInBox::PowerUp0);
  type.method("PowerUp1", &ShowPowerUpsInBox::PowerUp1);
}

}  // namespace game
