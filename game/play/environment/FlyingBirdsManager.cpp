#include "game/play/environment/FlyingBirdsManager.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"

namespace game {

void FlyingBirdsManager::Start() { InvokeRepeating("InsBird", 0.1f, InstentiateBirdAfter); }

// The bird is made where its template stands; it picks its own place when it starts.
void FlyingBirdsManager::InsBird() { engine::Instantiate("Bird"); }

MOONBROOM_DESCRIBE(FlyingBirdsManager, engine::Behaviour) {
  type.field("InstentiateBirdAfter", &FlyingBirdsManager::InstentiateBirdAfter);
  type.method("InsBird", &FlyingBirdsManager::InsBird);
}

}  // namespace game
