#include "game/play/environment/FlyingBirdsManager.h"

#include "engine/core/Describe.h"
#include "engine/core/Objects.h"
#include "game/play/environment/Bird.h"

namespace game {

void FlyingBirdsManager::Start() { InvokeRepeating("InsBird", 0.1f, InstentiateBirdAfter); }

// The bird is made where its template stands; it picks its own place when it starts.
void FlyingBirdsManager::InsBird() {
  for (const auto& kept : made_) {
    if (!kept || kept->activeSelf()) continue;
    if (auto* again = kept->GetComponent<Bird>()) {
      again->Respawn();
      kept->SetActive(true);
      return;
    }
  }
  engine::GameObject* made = engine::Instantiate("Bird");
  if (auto* fresh = made->GetComponent<Bird>()) {
    fresh->Recycled = true;
    made_.push_back(made);
  }
}

MOONBROOM_DESCRIBE(FlyingBirdsManager, engine::Behaviour) {
  type.field("InstentiateBirdAfter", &FlyingBirdsManager::InstentiateBirdAfter);
  type.method("InsBird", &FlyingBirdsManager::InsBird);
}

}  // namespace game
