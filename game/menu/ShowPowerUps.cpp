/*
 * Activates one random entry and publishes its index; it hides none of the others, so they must
 * start inactive.
 */
#include "game/menu/ShowPowerUps.h"

#include "engine/core/Describe.h"
#include "engine/services/Random.h"
#include "game/menu/Constants.h"

namespace game {

void ShowPowerUps::Start() {
  if (PowerUps.empty()) return;
  int shown = engine::Random::RangeInt(0, static_cast<int>(PowerUps.size()));
  if (auto* picture = PowerUps[static_cast<size_t>(shown)].get()) picture->SetActive(true);
  // Stored even when the chosen reference is empty.
  Constants::PType = shown;
}

MOONBROOM_DESCRIBE(ShowPowerUps, engine::Behaviour) { MOONBROOM_FIELD(PowerUps); }

}  // namespace game
