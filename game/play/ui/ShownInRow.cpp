/*
 * Recounts the active buttons on each late update and places them from that count, so showing or
 * hiding one needs no call here.
 */
#include "game/play/ui/ShownInRow.h"

#include "engine/core/Describe.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ShownInRow::LateUpdate() {
  int shown = 0;
  for (const auto& button : Row)
    if (button && button->activeSelf()) ++shown;
  int i = 0;
  for (const auto& button : Row) {
    if (!button || !button->activeSelf()) continue;
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    // Two shown at 345 apart sit at -172.5 and 172.5; one alone sits at 0.
    rect->anchoredPosition = {(static_cast<float>(i++) - static_cast<float>(shown - 1) / 2) * Spacing, RowY};
  }
}

MOONBROOM_DESCRIBE(ShownInRow, engine::Behaviour) {
  MOONBROOM_FIELD(Row);
  MOONBROOM_FIELD(Spacing);
  MOONBROOM_FIELD(RowY);
}

}  // namespace game
