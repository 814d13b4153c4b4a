/*
 * Starts the repeating bird call.
 */
#include "game/play/environment/FlyingBirdsManager.h"

#include "engine/core/Describe.h"
#include "game/play/environment/Bird.h"

namespace game {

void FlyingBirdsManager::Start() { StartSending("InsBird", InstentiateBirdAfter, Bird::kLongestCrossing); }

MOONBROOM_DESCRIBE(FlyingBirdsManager, AmbientSpawner) {
  MOONBROOM_FIELD(InstentiateBirdAfter);
  // The repeating call finds its method by this name, so it must match the string in Start.
  type.method("InsBird", &FlyingBirdsManager::InsBird);
}

}  // namespace game
